package mm;

class Board {
    int[] cells = new int[9];
    int moves;

    void place(int x, int y) {
        cells[y * 3 + x] = 1 + moves % 2;
        moves++;
    }

    String describe() {
        StringBuffer b = new StringBuffer();
        for (int i = 0; i < cells.length; i++) b.append(cells[i]);
        return b.toString() + "/" + moves;
    }
}
