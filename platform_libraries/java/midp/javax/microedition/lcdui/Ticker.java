// MIDP 1.0 library stub shared by the KDDI targets
package javax.microedition.lcdui;

public class Ticker {
    public Ticker(java.lang.String p0) {
    }
    public void setString(java.lang.String p0) {
    }
    public java.lang.String getString() {
        return null;
    }

    static class TickerPainter extends java.util.TimerTask {
        TickerPainter(javax.microedition.lcdui.Ticker p0) {
        }
        public void run() {
        }
    }
}
