class Main { static void main() { int x = "text"; undefined(); } }
class Main { }
