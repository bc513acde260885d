class Oops { }
class Main {
    static int down(int n) { if (n == 0) throw new Oops(); return down(n - 1); }
    static void main() {
        try { down(5); } catch (Oops e) { Sys.print("caught"); }
        String s = null;
        Sys.print(s);
        Sys.collect();
        while (true) { }
    }
}
