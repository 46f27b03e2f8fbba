// A class that inherits java.lang.Object's equals, absorbed into a class that inherits an
// application superclass's equals, would answer with that equals: the pair stays apart.
class A {
    int w;
    public boolean equals(Object o) { return true; }
}

class B extends A { }

class Q { int k; }

public class Main {
    public static void main(String[] args) {
        System.out.println(new B().equals(null));
        System.out.println(new Q().equals(null));
    }
}
