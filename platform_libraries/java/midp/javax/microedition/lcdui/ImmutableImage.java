// MIDP 1.0 library stub shared by the KDDI targets
package javax.microedition.lcdui;

class ImmutableImage extends javax.microedition.lcdui.Image {
    ImmutableImage(javax.microedition.lcdui.Image p0) {
    }
    ImmutableImage(java.lang.String p0) throws java.io.IOException {
    }
    ImmutableImage(byte[] p0, int p1, int p2) {
    }
    private native void decodeImage(byte[] p0, int p1, int p2);
    private native void loadImage(java.lang.String p0);
    private native void createImmutableCopy(int p0, int p1, javax.microedition.lcdui.Image p2);
    public boolean isMutable() {
        return false;
    }
}
