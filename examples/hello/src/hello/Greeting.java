package hello;

// The text shown on the screen.
public class Greeting {
    private final String base;

    public Greeting(String base) {
        this.base = base;
    }

    public String text(int count) {
        StringBuffer b = new StringBuffer(base);
        for (int i = 0; i < count; i++) b.append('!');
        return b.toString();
    }
}
