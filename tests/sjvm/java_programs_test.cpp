/*
 * Runs small scripts through the engine and compares what they print with fixed expected text. The
 * programs sit in one table and a single parameterized test body takes them one at a time, so a
 * new case is a new row and no new code. For a row, a new CScriptHost writes the source to a file,
 * builds it and runs it. The natives of the script class Sys append the printed text to the host's
 * output, and that string is what gets compared.
 */
#include "script_host.h"

namespace {

// Programs in the part of the language that Java shares, with the output that Java gave for them.
struct JavaProgram {
    // Becomes the last part of the test's name, so it has to be unique in the table and made of
    // ASCII letters, digits and underscores; googletest rejects a space or a dash.
    const char* name;
    // The whole script as one source file. The raw literal ends at the first closing parenthesis
    // directly followed by a double quote, so a script that contains this pair needs a custom
    // delimiter.
    const char* source;
    // One line per Sys.print or Sys.printInt call, in call order, with a newline after the last
    // one too. The host collects UTF-8, so the accented letters in StringsConcatenate match only
    // if the compiler stores narrow literals as UTF-8.
    const char* output;
};

// Results worth tracing before changing a row: int arithmetic is modulo 2 to the 32nd, so
// 123456789 * 1000 = 123456789000 becomes -1097262584, and 13! = 6227020800 less 4294967296 gives
// 1932053504. Division truncates, so -7 / 2 is -3. In TryCatchTakesTheExactClass, tries counts 1,
// 2, then jumps by 10 at i == 2 and ends at 14. depth(4000) recurses deeply but stays under the
// 5000 that limits_test.cpp expects as the limit.
const JavaProgram kPrograms[] = {
    {"IntegersWrapAndDivideTowardZero",
     R"(class Main {
    static void main() {
        int big = 2147483647;
        Sys.printInt(big + 1);
        Sys.printInt(big * 2);
        Sys.printInt(-2147483648 - 1);
        Sys.printInt(7 / 2);
        Sys.printInt(-7 / 2);
        Sys.printInt(7 / -2);
        Sys.printInt(65536 * 65536);
        Sys.printInt(123456789 * 1000);
        Sys.printInt(1 - 2 - 3);
        Sys.printInt(2 + 3 * 4 - 10 / 3);
        Sys.printInt(100 / 7 * 7);
        int x = 5;
        x += 3;
        x -= 10;
        Sys.printInt(x);
        int y = x++;
        Sys.printInt(y);
        Sys.printInt(x);
        Sys.printInt(x--);
        Sys.printInt(x);
        Sys.printInt(x += 2);
        Sys.printInt(x - -1);
    }
})",
     "-2147483648\n-2\n2147483647\n3\n-3\n-3\n0\n-1097262584\n-4\n11\n98\n-2\n-2\n-1\n-1\n-2\n0\n1\n"},
    {"LoopsBreakAndContinueTheInnermost",
     R"(class Main {
    static int find(int limit) {
        for (int i = 0; i < 100; i++) {
            while (true) {
                if (i * i > limit) {
                    return i;
                }
                break;
            }
        }
        return -1;
    }
    static void main() {
        int sum = 0;
        for (int i = 0; i < 10; i++) {
            if (i == 3) { continue; }
            if (i == 8) { break; }
            sum += i;
        }
        Sys.printInt(sum);
        int n = 0;
        while (n < 5) { n++; }
        Sys.printInt(n);
        int k = 10;
        do { k -= 3; } while (k > 0);
        Sys.printInt(k);
        int total = 0;
        for (int a = 0; a < 4; a++) {
            for (int b = 0; b < 4; b++) {
                if (b > a) { break; }
                total += b;
            }
        }
        Sys.printInt(total);
        Sys.printInt(find(50));
        int once = 0;
        do { once++; } while (false);
        Sys.printInt(once);
    }
})",
     "25\n5\n-2\n10\n8\n1\n"},
    {"Recursion",
     R"(class Main {
    static int fib(int n) { if (n < 2) { return n; } return fib(n - 1) + fib(n - 2); }
    static int fact(int n) { if (n <= 1) { return 1; } return n * fact(n - 1); }
    static int gcd(int a, int b) { if (b == 0) { return a; } return gcd(b, a - a / b * b); }
    static int depth(int n) { if (n == 0) { return 0; } return depth(n - 1) + 1; }
    static void main() {
        Sys.printInt(fib(20));
        Sys.printInt(fact(12));
        Sys.printInt(fact(13));
        Sys.printInt(gcd(1071, 462));
        Sys.printInt(depth(4000));
    }
})",
     "6765\n479001600\n1932053504\n21\n4000\n"},
    {"FieldsConstructorsAndStaticFields",
     R"(class Point {
    int x;
    int y = 7;
    static int made = 0;
    Point(int ax, int ay) { x = ax; y = y + ay; made++; }
    Point() { x = 1; made++; }
    int sum() { return x + y; }
    void move(int dx) { this.x += dx; }
}
class Main {
    static void main() {
        Point p = new Point(3, 4);
        Point q = new Point();
        p.move(10);
        Sys.printInt(p.x);
        Sys.printInt(p.y);
        Sys.printInt(p.sum());
        Sys.printInt(q.sum());
        Sys.printInt(Point.made);
        q.x = p.x + q.x;
        Sys.printInt(q.x);
        q.y++;
        Sys.printInt(q.y);
    }
})",
     "13\n11\n24\n8\n2\n14\n8\n"},
    {"VirtualAndSuperCalls",
     R"(class Animal {
    String name;
    Animal(String n) { name = n; }
    String sound() { return "..."; }
    String describe() { return name + " says " + sound(); }
    int legs() { return 4; }
}
class Bird extends Animal {
    Bird(String n) { super(n); }
    String sound() { return "tweet"; }
    int legs() { return super.legs() - 2; }
}
class Dog extends Animal {
    Dog() { super("dog"); }
    String sound() { return "woof"; }
}
class Puppy extends Dog {
    String sound() { return "yip and " + super.sound(); }
}
class Main {
    static void main() {
        Animal a = new Bird("robin");
        Sys.print(a.describe());
        Sys.printInt(a.legs());
        Animal d = new Dog();
        Sys.print(d.describe());
        Sys.printInt(d.legs());
        Animal p = new Puppy();
        Sys.print(p.describe());
        Animal plain = new Animal("cat");
        Sys.print(plain.describe());
    }
})",
     "robin says tweet\n2\ndog says woof\n4\ndog says yip and woof\ncat says ...\n"},
    {"CastsDownAndUp",
     R"(class Shape { int area() { return 0; } }
class Square extends Shape {
    int side;
    Square(int s) { side = s; }
    int area() { return side * side; }
    int perimeter() { return 4 * side; }
}
class Main {
    static void main() {
        Shape s = new Square(5);
        Square q = (Square) s;
        Sys.printInt(q.perimeter());
        Sys.printInt(s.area());
        Shape back = q;
        Sys.printInt(back.area());
        Shape none = null;
        Square still = (Square) none;
        if (still == null) { Sys.print("null casts"); }
    }
})",
     "20\n25\n25\nnull casts\n"},
    {"StringsConcatenate",
     R"(class Main {
    static String twice(String s) { return s + s; }
    static void main() {
        String a = "ab";
        String b = a + "cd";
        Sys.print(b);
        Sys.print(twice(b));
        String c = "";
        for (int i = 0; i < 3; i++) { c = c + "x"; }
        Sys.print(c);
        Sys.print("héllo" + " wörld");
        String empty = "";
        Sys.print(empty + empty + "!");
    }
})",
     "abcd\nabcdabcd\nxxx\nhéllo wörld\n!\n"},
    {"TryCatchTakesTheExactClass",
     R"(class Oops { int code; Oops(int c) { code = c; } }
class Other { }
class Main {
    static int check(int n) {
        if (n > 2) { throw new Oops(n); }
        return n * 10;
    }
    static int deep(int n) { if (n == 0) { return check(5); } return deep(n - 1) + 1; }
    static void main() {
        try {
            Sys.printInt(check(1));
            Sys.printInt(check(3));
            Sys.print("not here");
        } catch (Oops e) {
            Sys.printInt(e.code);
        }
        try { deep(10); } catch (Other x) { Sys.print("wrong"); } catch (Oops e) { Sys.printInt(e.code + 100); }
        int tries = 0;
        for (int i = 0; i < 5; i++) {
            try { if (i == 2) { throw new Other(); } tries++; } catch (Other o) { tries += 10; }
        }
        Sys.printInt(tries);
        try {
            try { throw new Oops(7); } catch (Other o) { Sys.print("inner"); }
        } catch (Oops e) {
            Sys.printInt(e.code);
        }
    }
})",
     "10\n3\n105\n14\n7\n"},
    {"StaticsKeepTheirValues",
     R"(class Counter {
    static int count = 100;
    static int next() { count++; return count; }
}
class Main {
    static int calls;
    static String label = "n=";
    static void main() {
        Sys.printInt(Counter.next());
        Sys.printInt(Counter.next());
        Sys.printInt(Counter.count);
        calls = calls + 5;
        Sys.printInt(calls);
        Sys.print(label + "x");
    }
})",
     "101\n102\n102\n5\nn=x\n"},
    {"BooleansAndComparisons",
     R"(class Main {
    static void main() {
        boolean t = true;
        boolean f = false;
        if (t && f) { Sys.print("and"); } else { Sys.print("not and"); }
        if (t || f) { Sys.print("or"); }
        if (3 < 4 == true) { Sys.print("chain"); }
        int n = 0;
        while (n < 10 && n != 6) { n += 2; }
        Sys.printInt(n);
        if (n >= 6) { if (n <= 5) { Sys.print("a"); } else { Sys.print("dangling else"); } }
        boolean same = t == true;
        if (same != f) { Sys.print("differ"); }
    }
})",
     "not and\nor\nchain\n6\ndangling else\ndiffer\n"},
    {"ObjectsLinkAndCompareByIdentity",
     R"(class Node { int value; Node next; Node(int v, Node n) { value = v; next = n; } }
class Box { int v; }
class Main {
    static void fill(Box b, int v) { b.v = v; }
    static int pick(int a) { return 1; }
    static int pick(int a, int b) { return 2; }
    static void main() {
        Node list = null;
        for (int i = 1; i <= 5; i++) { list = new Node(i * i, list); }
        int sum = 0;
        Node at = list;
        while (at != null) { sum += at.value; at = at.next; }
        Sys.printInt(sum);
        Sys.printInt(list.next.next.value);
        Node same = list;
        if (same == list) { Sys.print("same"); }
        if (list.next != null) { Sys.print("more"); }
        Box b = new Box();
        fill(b, 9);
        Sys.printInt(b.v);
        Sys.printInt(pick(1) + pick(1, 2));
    }
})",
     "55\n9\nsame\nmore\n9\n3\n"},
};

// The fixture holds nothing of its own; GetParam hands the test its row. The row is copied, but
// its three pointers refer to string literals, which live as long as the process.
class JavaProgramsTest : public testing::TestWithParam<JavaProgram> {};

TEST_P(JavaProgramsTest, PrintWhatJavaPrints) {
    // Local, because its constructor sets the global that the Sys natives write through and its
    // destructor clears it, so two hosts must not overlap. A new engine also gives statics their
    // initial values: Counter.count starts at 100 and the first next() prints 101.
    CScriptHost host;
    // A build that fails ends the test here, with the sink's diagnostics shown. A code of 0 does
    // not rule out an error while the script ran: limits_test.cpp expects 0 from Run after a call
    // depth error, so the comparison below is needed as well.
    ASSERT_EQ(host.BuildAndRun({GetParam().source}), 0) << host.sink.output;
    // The left side is a std::string, so this compares the characters and not the pointers.
    EXPECT_EQ(host.output, GetParam().output);
}

// Without the naming function the tests would be numbered from 0. With it a filter can pick one
// row, as in Programs/JavaProgramsTest.PrintWhatJavaPrints/Recursion.
INSTANTIATE_TEST_SUITE_P(Programs, JavaProgramsTest, testing::ValuesIn(kPrograms),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
