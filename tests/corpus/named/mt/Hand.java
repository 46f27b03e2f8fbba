package mt;

// Nothing names this class: it is renamed.
public class Hand {
    private int cards;
    static int seats = 4;

    public Hand(int cards) {
        this.cards = cards;
    }

    public String describe() {
        return "hand of " + cards;
    }
}
