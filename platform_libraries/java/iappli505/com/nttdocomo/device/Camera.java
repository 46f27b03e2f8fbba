package com.nttdocomo.device;

public class Camera extends java.lang.Object {
    public static final int ATTR_CONTINUOUS_SHOT_OFF = 0;
    public static final int ATTR_CONTINUOUS_SHOT_ON = 1;
    public static final int ATTR_FRAME_OFF = 0;
    public static final int ATTR_FRAME_ON = 1;
    public static final int ATTR_QUALITY_HIGH = 0;
    public static final int ATTR_QUALITY_LOW = 2;
    public static final int ATTR_QUALITY_STANDARD = 1;
    public static final int ATTR_VOLUME_MAX = 127;
    public static final int ATTR_VOLUME_MIN = 0;
    public static final int DEV_CONTINUOUS_IMAGES = 3;
    public static final int DEV_CONTINUOUS_SHOT = 0;
    public static final int DEV_FRAME_SHOT = 4;
    public static final int DEV_QUALITY = 1;
    public static final int DEV_SOUND = 2;
    public static final int FOCUS_HARDWARE_SWITCH = -1;
    public static final int FOCUS_MACRO_MODE = 1;
    public static final int FOCUS_NORMAL_MODE = 0;
    protected Camera() { }
    public void disposeImages() { }
    public int getAttribute(int a0) { return 0; }
    public int[] getAvailableFocusModes() { return null; }
    public int[][] getAvailableFrameSizes() { return null; }
    public int[][] getAvailableMovieSizes() { return null; }
    public int[][] getAvailablePictureSizes() { return null; }
    public static com.nttdocomo.device.Camera getCamera(int a0) { return null; }
    public int getFocusMode() { return 0; }
    public com.nttdocomo.ui.MediaImage getImage(int a0) { return null; }
    public long getImageLength(int a0) { return 0; }
    public java.io.InputStream getInputStream(int a0) { return null; }
    public long getMaxImageLength() { return 0; }
    public int getNumberOfImages() { return 0; }
    public boolean isAvailable(int a0) { return false; }
    public void setAttribute(int a0, int a1) { }
    public void setFocusMode(int a0) { }
    public void setFrameImage(com.nttdocomo.ui.MediaImage a0) { }
    public void takePicture() throws com.nttdocomo.system.InterruptedOperationException { }
    public void takeMovie() throws com.nttdocomo.system.InterruptedOperationException { }
}
