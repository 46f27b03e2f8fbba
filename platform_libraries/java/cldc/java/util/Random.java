package java.util;

public class Random extends java.lang.Object {
    public Random() { }
    public Random(long a0) { }
    public void setSeed(long a0) { }
    protected int next(int a0) { return 0; }
    public int nextInt() { return 0; }
    public long nextLong() { return 0; }
}
