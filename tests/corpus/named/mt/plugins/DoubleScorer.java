package mt.plugins;

// Created only by Class.forName(...).newInstance() and used only through mt.Scorer: nothing
// else reaches its constructor or the methods the constructor calls.
public class DoubleScorer implements mt.Scorer {
    private int factor;
    private StringBuffer log;

    public DoubleScorer() {
        factor = twice(1);
        log = start();
    }

    private int twice(int n) {
        return n * 2;
    }

    protected StringBuffer start() {
        return new StringBuffer("x");
    }

    public int score(int points) {
        log.append(points);
        return points * factor + log.length() - 3;
    }
}
