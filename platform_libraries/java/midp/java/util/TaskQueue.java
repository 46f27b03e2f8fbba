// MIDP 1.0 library stub shared by the KDDI targets
package java.util;

class TaskQueue {
    private java.util.TimerTask[] queue;
    private int size;
    TaskQueue() {
    }
    void add(java.util.TimerTask p0) {
    }
    java.util.TimerTask getMin() {
        return null;
    }
    void removeMin() {
    }
    void rescheduleMin(long p0) {
    }
    boolean isEmpty() {
        return false;
    }
    void clear() {
    }
    private void fixUp(int p0) {
    }
    private void fixDown(int p0) {
    }
}
