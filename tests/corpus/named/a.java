// A plug-in in the default package whose name is also the first short name a renamed class
// would get.
public class a implements mt.Scorer {
    public int score(int points) {
        return points + 1;
    }
}
