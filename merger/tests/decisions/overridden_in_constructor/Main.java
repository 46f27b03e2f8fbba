// A superclass constructor that calls a method both siblings override: it runs before a
// merged class could store which class its object belongs to.
class Widget {
    String log;
    Widget() { log = kind(); }
    String kind() { return "widget"; }
}

class Button extends Widget {
    int clicks;
    String kind() { return "button"; }
}

class Slider extends Widget {
    int position;
    String kind() { return "slider"; }
}

public class Main {
    public static void main(String[] args) {
        Widget b = new Button();
        Widget s = new Slider();
        System.out.println(b.log + " " + s.log + " " + b.kind() + " " + s.kind());
    }
}
