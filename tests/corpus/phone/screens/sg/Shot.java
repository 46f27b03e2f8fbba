package sg;

class Shot {
    int x;
    int y;
    String kind;

    Shot(int x, int y, String kind) {
        this.x = x;
        this.y = y - 2;
        this.kind = kind;
    }

    void fly() {
        y--;
    }

    boolean hits(Sprite s) {
        return s.x == x && s.y == y;
    }

    String trace() {
        return kind + "^" + x + "," + y;
    }
}
