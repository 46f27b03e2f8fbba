// The descriptor's main class has the shape of another class: the phone creates it by name
// with its no-argument constructor, so it is never absorbed.
class Helper {
    String say() { return "helper"; }
}

public class Main {
    String hello() { return "main"; }

    public static void main(String[] args) {
        System.out.println(new Main().hello() + " " + new Helper().say());
    }
}
