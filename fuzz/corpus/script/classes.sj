class Shape {
    int w;
    int h;
    Shape(int a, int b) { w = a; h = b; }
    int area() { return w * h; }
}
class Square extends Shape {
    Square(int a) { super(a, a); }
    int area() { return super.area() + 0; }
}
class Main {
    static String name = "main";
    static void main() {
        Shape s = new Square(3);
        int total = 0;
        for (int i = 0; i < 10; i++) { total += s.area(); if (total > 50) break; }
        Sys.print(name + total);
    }
}
