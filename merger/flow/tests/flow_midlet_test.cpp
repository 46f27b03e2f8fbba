// The platform callbacks of a MIDlet, compiled by ecj against the KDDI Phase 2.5 target:
// every method that the platform calls is kept, and so is what comes back from a record
// store enumeration.
#include <gtest/gtest.h>

#include "merger/flow/tests/flow_support.hpp"

namespace {

using namespace flow_test;

// The sources form a MIDlet. Most of its methods are reached only as platform callbacks, and Rec
// is built from each record a RecordEnumeration returns. Only neverCalled has no caller at all.
TEST(MidletCallbacks, EveryMethodThePlatformCallsIsKept) {
    const std::map<std::string, std::string> sources{
        {"mid/App.java", R"(package mid;
import javax.microedition.lcdui.*;
import javax.microedition.midlet.*;
public class App extends MIDlet implements CommandListener {
    Command exit = new Command("Exit", Command.EXIT, 1);
    protected void startApp() {
        Screen s = new Screen();
        s.addCommand(exit);
        s.setCommandListener(this);
        Display.getDisplay(this).setCurrent(s);
        new Thread(new Loader()).start();
    }
    protected void pauseApp() { }
    protected void destroyApp(boolean unconditional) { }
    public void commandAction(Command c, Displayable d) { if (c == exit) notifyDestroyed(); }
    void neverCalled() { }
})"},
        {"mid/Screen.java", R"(package mid;
import javax.microedition.lcdui.*;
class Screen extends Canvas {
    protected void paint(Graphics g) { g.drawString("x", 0, 0, Graphics.TOP | Graphics.LEFT); }
    protected void keyPressed(int key) { repaint(); }
})"},
        {"mid/Loader.java", R"(package mid;
import javax.microedition.rms.*;
class Loader implements Runnable {
    public void run() {
        try {
            RecordStore rs = RecordStore.openRecordStore("s", true);
            RecordEnumeration e = rs.enumerateRecords(new Even(), new Order(), false);
            while (e.hasNextElement()) new Rec(e.nextRecord()).show();
            rs.closeRecordStore();
        } catch (RecordStoreException x) {
            x.printStackTrace();
        }
    }
})"},
        {"mid/Even.java", R"(package mid;
import javax.microedition.rms.*;
class Even implements RecordFilter { public boolean matches(byte[] b) { return b.length % 2 == 0; } })"},
        {"mid/Order.java", R"(package mid;
import javax.microedition.rms.*;
class Order implements RecordComparator { public int compare(byte[] a, byte[] b) { return EQUIVALENT; } })"},
        {"mid/Rec.java", R"(package mid;
class Rec {
    byte[] data;
    Rec(byte[] d) { data = d; }
    void show() { System.out.println(data.length); }
})"},
    };
    // The environment holds the linked platform library, so MIDlet, Canvas, CommandListener,
    // Runnable, RecordFilter and RecordComparator resolve to platform classes.
    Hierarchy::environment env{Platform_library::library()};
    // The sources are compiled by the java13_inline_jsr variant against the iappli_libp25 stubs,
    // then loaded, analysed, solved and marked.
    analysed a(env, load_application(env, compile_sources(sources, ecj_variant::java13_inline_jsr, "iappli_libp25")));
    // neverCalled is the only line, with status 1 (unused). Every callback is kept, including
    // matches, compare, and Rec's constructor and show.
    EXPECT_EQ(a.not_kept(), "mid.App.neverCalled() 1\n");
    // No field is unused: exit is read in commandAction, and data, set from each record, is read
    // in show.
    EXPECT_EQ(a.unused_fields(), "");
}

}  // namespace
