// KDDI Phase 3 library stub
package com.jblend.media.hvscript;

public class HVscriptPlayer extends com.jblend.media.MediaPlayer {
    public HVscriptPlayer() {
    }
    public HVscriptPlayer(com.jblend.media.hvscript.HVscriptData p0) {
    }
    public HVscriptPlayer(byte[] p0) {
    }
    public void setData(com.jblend.media.hvscript.HVscriptData p0) {
    }
    public void setData(com.jblend.media.MediaData p0) {
    }
    public int getCurrent() {
        return 0;
    }
    public int getVolume() {
        return 0;
    }
    public void setVolume(int p0) {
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
    public void setTone(boolean p0, int p1) {
    }
    public void setPitch(int p0) {
    }
    public int getPitch() {
        return 0;
    }
    public void setPanpot(int p0) {
    }
    public int getPanpot() {
        return 0;
    }
    public void registerTone(int p0, byte[] p1) {
    }
    public void registerTones(byte[] p0) {
    }
    public void addHVscriptPlayerListener(com.jblend.media.hvscript.HVscriptPlayerListener p0) {
    }
    public void removeHVscriptPlayerListener(com.jblend.media.hvscript.HVscriptPlayerListener p0) {
    }
}
