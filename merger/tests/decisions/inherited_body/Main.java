// A class absorbed with its superclass keeps running the body it inherited: the merged
// method's switch must send its objects there, not to whichever body comes first.
abstract class Fruit {
    int w;
    abstract int v();
}

class Apple extends Fruit {
    int v() { return 1; }
}

class GreenApple extends Apple {
}

class Pear extends Fruit {
    int v() { return 2; }
}

public class Main {
    public static void main(String[] args) {
        Fruit f = new GreenApple();
        Fruit a = new Apple();
        Fruit p = new Pear();
        System.out.println(f.v() + " " + a.v() + " " + p.v());
    }
}
