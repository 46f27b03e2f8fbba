// MIDP 1.0 library stub shared by the KDDI targets
package com.sun.midp.midletsuite;

public class SuiteDownloadInfo {
    public java.lang.String jadUrl;
    public java.lang.String label;
    public SuiteDownloadInfo() {
    }
    public SuiteDownloadInfo(java.lang.String p0, java.lang.String p1) {
    }
    public static java.util.Vector getDownloadInfoFromPage(java.io.InputStreamReader p0) throws java.io.IOException {
        return null;
    }
}
