package java.util;

public class Random extends java.lang.Object {
    private long seed;
    private static final long multiplier = 25214903917L;
    private static final long addend = 11L;
    private static final long mask = 281474976710655L;
    public Random() { }
    public Random(long a0) { }
    public void setSeed(long a0) { }
    protected int next(int a0) { return 0; }
    public int nextInt() { return 0; }
    public long nextLong() { return 0; }
}
