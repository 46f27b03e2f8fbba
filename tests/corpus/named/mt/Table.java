package mt;

public class Table {
    public int seats() {
        // A package-private field of a class that nothing names: it leaves the package.
        return Hand.seats;
    }
}
