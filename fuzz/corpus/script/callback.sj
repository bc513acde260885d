class Again {
    int level;
    int again() { level++; return Sys.call(this, 0) + 1; }
}
class Main {
    static void main() { Again a = new Again(); a.again(); boolean b = !true; char c = 'x'; b = c == 'x'; }
}
