package mt;

// The interface through which the game uses the plug-ins it creates by name.
public interface Scorer {
    int score(int points);
}
