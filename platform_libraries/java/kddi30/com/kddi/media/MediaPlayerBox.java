// KDDI Phase 3 library stub
package com.kddi.media;

public class MediaPlayerBox extends javax.microedition.lcdui.Canvas implements com.kddi.media.MediaPlayerInterface {
    public static final int RESOURCE_DISPOSED = 1;
    public static final int PLAY = 2;
    public static final int STOP = 3;
    public static final int PAUSE = 4;
    public static final int RESUME = 5;
    public static final int FOREGROUND = 6;
    public static final int BACKGROUND = 7;
    protected com.kddi.media.MediaEventListener _listener;
    public MediaPlayerBox() {
    }
    public MediaPlayerBox(int p0) {
    }
    public MediaPlayerBox(com.kddi.media.MediaResource p0, int p1) {
    }
    public void setResource(com.kddi.media.MediaResource p0) {
    }
    public void unsetResource(com.kddi.media.MediaResource p0) {
    }
    public com.kddi.media.MediaResource getResource() {
        return null;
    }
    public void addMediaEventListener(com.kddi.media.MediaEventListener p0) {
    }
    public void removeMediaEventListener(com.kddi.media.MediaEventListener p0) {
    }
    public void play() {
    }
    public void play(int p0) {
    }
    public void stop() {
    }
    public void pause() {
    }
    public void resume() {
    }
    public void setAttribute(int p0, int p1) {
    }
    public int getAttribute(int p0) {
        return 0;
    }
    public void setTempo(int p0) {
    }
    public int getTempo() {
        return 0;
    }
    public void setPitch(int p0) {
    }
    public int getPitch() {
        return 0;
    }
    public void setVolume(int p0) {
    }
    public int getVolume() {
        return 0;
    }
    public void show() {
    }
    public void hide() {
    }
    protected void showNotify() {
    }
    protected void hideNotify() {
    }
    protected void paint(javax.microedition.lcdui.Graphics p0) {
    }
    protected com.kddi.media.MediaPlayer instantiatePlayer(com.kddi.media.MediaResource p0) {
        return null;
    }
    protected com.kddi.media.MediaPlayer getPlayer() {
        return null;
    }
    protected int getMode() {
        return 0;
    }
    protected void setPlayerAttributes() {
    }
}
