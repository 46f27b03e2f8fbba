package sg;

// A thing on the game screen; Shot has the same fields.
class Sprite {
    int x;
    int y;
    String kind;

    Sprite(int x, int y, String kind) {
        this.x = x;
        this.y = y;
        this.kind = kind;
    }

    void move(int dx, int dy) {
        x += dx;
        y += dy;
    }

    String describe() {
        return kind + "@" + x + "," + y;
    }
}
