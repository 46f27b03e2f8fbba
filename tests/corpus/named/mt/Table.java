package mt;

public class Table {
    public int seats() {
        return 4;
    }
}
