// MIDP 1.0 library stub shared by the KDDI targets
package javax.microedition.lcdui;

public interface Choice {
    public static final int EXCLUSIVE = 1;
    public static final int MULTIPLE = 2;
    public static final int IMPLICIT = 3;
    public abstract int size();
    public abstract java.lang.String getString(int p0);
    public abstract javax.microedition.lcdui.Image getImage(int p0);
    public abstract int append(java.lang.String p0, javax.microedition.lcdui.Image p1);
    public abstract void insert(int p0, java.lang.String p1, javax.microedition.lcdui.Image p2);
    public abstract void delete(int p0);
    public abstract void set(int p0, java.lang.String p1, javax.microedition.lcdui.Image p2);
    public abstract boolean isSelected(int p0);
    public abstract int getSelectedIndex();
    public abstract int getSelectedFlags(boolean[] p0);
    public abstract void setSelectedIndex(int p0, boolean p1);
    public abstract void setSelectedFlags(boolean[] p0);
}
