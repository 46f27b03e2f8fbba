// MIDP 1.0 library stub shared by the KDDI targets
package javax.microedition.lcdui;

public class Command {
    public static final int SCREEN = 1;
    public static final int BACK = 2;
    public static final int CANCEL = 3;
    public static final int OK = 4;
    public static final int HELP = 5;
    public static final int STOP = 6;
    public static final int EXIT = 7;
    public static final int ITEM = 8;
    public Command(java.lang.String p0, int p1, int p2) {
    }
    public java.lang.String getLabel() {
        return null;
    }
    public int getCommandType() {
        return 0;
    }
    public int getPriority() {
        return 0;
    }
}
