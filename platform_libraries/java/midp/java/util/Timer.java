// MIDP 1.0 library stub shared by the KDDI targets
package java.util;

public class Timer {
    public Timer() {
    }
    public void schedule(java.util.TimerTask p0, long p1) {
    }
    public void schedule(java.util.TimerTask p0, java.util.Date p1) {
    }
    public void schedule(java.util.TimerTask p0, long p1, long p2) {
    }
    public void schedule(java.util.TimerTask p0, java.util.Date p1, long p2) {
    }
    public void scheduleAtFixedRate(java.util.TimerTask p0, long p1, long p2) {
    }
    public void scheduleAtFixedRate(java.util.TimerTask p0, java.util.Date p1, long p2) {
    }
    public void cancel() {
    }
    private java.util.TaskQueue queue;
    private java.util.TimerThread thread;
    private void sched(java.util.TimerTask p0, long p1, long p2) {
    }
}
