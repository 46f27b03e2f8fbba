package mt;

// Found by name; its resources sit beside it in mt/.
public class Cards {
    private int dealt;

    public String deal(int n) {
        dealt += n;
        return "dealt " + dealt;
    }
}
