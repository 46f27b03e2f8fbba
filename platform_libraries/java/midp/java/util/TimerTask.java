// MIDP 1.0 library stub shared by the KDDI targets
package java.util;

public abstract class TimerTask implements java.lang.Runnable {
    protected TimerTask() {
    }
    public abstract void run();
    public boolean cancel() {
        return false;
    }
    public long scheduledExecutionTime() {
        return 0L;
    }
    final java.lang.Object lock = null;
    int state;
    static final int VIRGIN = 0;
    static final int SCHEDULED = 1;
    static final int EXECUTED = 2;
    static final int CANCELLED = 3;
    long nextExecutionTime;
    long period;
}
