package mt.plugins;

public class DoubleScorer implements mt.Scorer {
    private int factor = 2;

    public int score(int points) {
        return points * factor;
    }
}
