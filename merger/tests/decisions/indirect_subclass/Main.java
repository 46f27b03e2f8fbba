// A class whose shape fits into a class two levels below it: absorbing it there would make
// the survivor its own superclass.
class Top {
    int t;
    Top(int t) { this.t = t; }
    int top() { return t; }
}

class Middle extends Top {
    String m;
    Middle(int t) { super(t); m = "m"; }
}

class Bottom extends Middle {
    long b;
    Bottom(int t) { super(t); b = 7; }
    String show() { return m + top() + b; }
}

public class Main {
    public static void main(String[] args) {
        System.out.println(new Top(1).top() + " " + new Bottom(2).show());
    }
}
