// Siblings whose constructors pass arguments to their superclass: through a conditional (a
// branch to the superclass call itself) and with an object built for an argument (an
// invokespecial before the superclass call).
class Message {
    String text;
    Message(String text) { this.text = text; }
    String show() { return "message " + text; }
}

class Note extends Message {
    int a;
    Note(String t) { super(t); a = 1; }
    String show() { return "note " + text + a; }
}

class Memo extends Message {
    int b;
    Memo(boolean loud) { super(loud ? "LOUD" : "quiet"); b = 2; }
    String show() { return "memo " + text + b; }
}

class Letter extends Message {
    int c;
    Letter(String to) { super(new StringBuffer("dear ").append(to).toString()); c = 3; }
    String show() { return "letter " + text + c; }
}

public class Main {
    public static void main(String[] args) {
        System.out.println(new Note("n").show());
        System.out.println(new Memo(true).show() + " " + new Memo(false).show());
        System.out.println(new Letter("ken").show());
    }
}
