package mt;

public class Rules {
    public int rounds() {
        return 3;
    }
}
