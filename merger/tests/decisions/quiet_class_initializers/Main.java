// Class initializers that only store constants, and arrays of constants, into their own
// classes' static fields: whenever they run they leave the same values, so the classes are
// merged, and each keeps its own values under names that clash.
class Red {
    static int level = 3;
    static String name = "red";
    static int[] steps = {1, 2, 3};
    static String[] words = {"a", null, "c"};
    int v;
    Red(int v) { this.v = v; }
    String red() { return name + (v + level + steps[2]) + words[0] + words[2]; }
}

class Blue {
    static int level = 7;
    static long big = 1L << 40;
    static int twice = level * 2;
    static int[][] grid = {{1}, {2, 3}};
    int v;
    Blue(int v) { this.v = v; }
    String blue() { return "blue" + (v + level + twice + grid[1][1]) + big; }
}

public class Main {
    public static void main(String[] args) {
        System.out.println(new Red(1).red());
        Red.level = 9;
        System.out.println(new Red(2).red() + " " + new Blue(3).blue());
        Blue.level = 1;
        System.out.println(new Blue(4).blue() + " " + Red.level + Blue.level);
    }
}
