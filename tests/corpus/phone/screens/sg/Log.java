package sg;

class Log {
    int lines;

    void add(String line) {
        System.out.println(lines + ": " + line);
        lines++;
    }
}
