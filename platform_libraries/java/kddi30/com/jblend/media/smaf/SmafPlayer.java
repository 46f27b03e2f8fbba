// KDDI Phase 3 library stub
package com.jblend.media.smaf;

public class SmafPlayer extends com.jblend.media.MediaPlayer implements com.jblend.media.MediaImageOperator {
    public SmafPlayer() {
    }
    public SmafPlayer(com.jblend.media.smaf.SmafData p0) {
    }
    public SmafPlayer(byte[] p0) {
    }
    public void setData(com.jblend.media.smaf.SmafData p0) {
    }
    public void setData(com.jblend.media.MediaData p0) {
    }
    public int getCurrent() {
        return 0;
    }
    public void seek(int p0) {
    }
    public void setTranspose(int p0) {
    }
    public int getTranspose() {
        return 0;
    }
    public int getVolume() {
        return 0;
    }
    public void setVolume(int p0) {
    }
    public void setPlayEnd(int p0) {
    }
    public int getPlayEnd() {
        return 0;
    }
    public void setBounds(int p0, int p1, int p2, int p3) {
    }
    public void addSmafPlayerListener(com.jblend.media.smaf.SmafPlayerListener p0) {
    }
    public void removeSmafPlayerListener(com.jblend.media.smaf.SmafPlayerListener p0) {
    }
    public int getX() {
        return 0;
    }
    public int getY() {
        return 0;
    }
    public int getWidth() {
        return 0;
    }
    public int getHeight() {
        return 0;
    }
    public int getOriginX() {
        return 0;
    }
    public int getOriginY() {
        return 0;
    }
    public void setOrigin(int p0, int p1) {
    }
    public int getMediaWidth() {
        return 0;
    }
    public int getMediaHeight() {
        return 0;
    }
    public void play() {
    }
    public void play(boolean p0) {
    }
    public void play(int p0) {
    }
    public void stop() {
    }
    public void pause() {
    }
    public void resume() {
    }
    public int getState() {
        return 0;
    }
    public void addMediaPlayerListener(com.jblend.media.MediaPlayerListener p0) {
    }
    public void removeMediaPlayerListener(com.jblend.media.MediaPlayerListener p0) {
    }
}
