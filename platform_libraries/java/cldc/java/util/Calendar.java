package java.util;

public abstract class Calendar extends java.lang.Object {
    public static final int YEAR = 1;
    public static final int MONTH = 2;
    public static final int DATE = 5;
    public static final int DAY_OF_MONTH = 5;
    public static final int DAY_OF_WEEK = 7;
    public static final int AM_PM = 9;
    public static final int HOUR = 10;
    public static final int HOUR_OF_DAY = 11;
    public static final int MINUTE = 12;
    public static final int SECOND = 13;
    public static final int MILLISECOND = 14;
    public static final int SUNDAY = 1;
    public static final int MONDAY = 2;
    public static final int TUESDAY = 3;
    public static final int WEDNESDAY = 4;
    public static final int THURSDAY = 5;
    public static final int FRIDAY = 6;
    public static final int SATURDAY = 7;
    public static final int JANUARY = 0;
    public static final int FEBRUARY = 1;
    public static final int MARCH = 2;
    public static final int APRIL = 3;
    public static final int MAY = 4;
    public static final int JUNE = 5;
    public static final int JULY = 6;
    public static final int AUGUST = 7;
    public static final int SEPTEMBER = 8;
    public static final int OCTOBER = 9;
    public static final int NOVEMBER = 10;
    public static final int DECEMBER = 11;
    public static final int AM = 0;
    public static final int PM = 1;
    protected Calendar() { }
    public final java.util.Date getTime() { return null; }
    public final void setTime(java.util.Date a0) { }
    public static java.util.Calendar getInstance() { return null; }
    public static java.util.Calendar getInstance(java.util.TimeZone a0) { return null; }
    protected long getTimeInMillis() { return 0; }
    protected void setTimeInMillis(long a0) { }
    public final int get(int a0) { return 0; }
    public final void set(int a0, int a1) { }
    public boolean equals(java.lang.Object a0) { return false; }
    public boolean before(java.lang.Object a0) { return false; }
    public boolean after(java.lang.Object a0) { return false; }
    public void setTimeZone(java.util.TimeZone a0) { }
    public java.util.TimeZone getTimeZone() { return null; }
}
