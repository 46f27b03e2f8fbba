// KDDI Phase 3 library stub
package com.jblend.media;

public interface MediaImageOperator {
    public abstract int getX();
    public abstract int getY();
    public abstract int getWidth();
    public abstract int getHeight();
    public abstract void setBounds(int p0, int p1, int p2, int p3);
    public abstract int getOriginX();
    public abstract int getOriginY();
    public abstract void setOrigin(int p0, int p1);
    public abstract int getMediaWidth();
    public abstract int getMediaHeight();
}
