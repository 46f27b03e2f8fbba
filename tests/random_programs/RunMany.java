import java.io.BufferedReader;
import java.io.ByteArrayOutputStream;
import java.io.File;
import java.io.FileOutputStream;
import java.io.InputStreamReader;
import java.io.PrintStream;
import java.io.PrintWriter;
import java.lang.reflect.InvocationTargetException;
import java.lang.reflect.Method;
import java.net.URL;
import java.net.URLClassLoader;

// Runs many small programs in one JVM, each in a fresh class loader of its own (so every class
// is loaded, verified and initialized again): the JVM's start-up costs more than such a program.
// Each line of standard input is "FOLDER<tab>MAIN_CLASS"; the program's standard output goes to
// FOLDER.out, what a JVM would print for an uncaught throwable to FOLDER.err and the status a
// JVM would exit with (0, or 1 after an uncaught throwable) to FOLDER.rc. A program still
// running after the time limit ends this JVM with status 3: the caller runs the rest alone.
public class RunMany {
    public static void main(String[] a) throws Exception {
        final long limitMillis = Long.parseLong(a[0]) * 1000;
        final PrintStream realOut = System.out;
        BufferedReader in = new BufferedReader(new InputStreamReader(System.in, "UTF-8"));
        String line;
        while ((line = in.readLine()) != null) {
            String[] parts = line.split("\t");
            final String folder = parts[0];
            final String mainClass = parts[1];
            final ByteArrayOutputStream out = new ByteArrayOutputStream();
            final ByteArrayOutputStream err = new ByteArrayOutputStream();
            final int[] status = new int[1];
            final PrintStream programOut = new PrintStream(out, true);
            System.setOut(programOut);
            Thread t = new Thread(new Runnable() {
                public void run() {
                    try {
                        URLClassLoader loader = new URLClassLoader(
                            new URL[] {new File(folder).toURI().toURL()}, ClassLoader.getPlatformClassLoader());
                        Method m = Class.forName(mainClass, true, loader).getMethod("main", String[].class);
                        m.invoke(null, (Object) new String[0]);
                    } catch (Throwable e) {
                        Throwable cause = e instanceof InvocationTargetException ? e.getCause() : e;
                        PrintWriter w = new PrintWriter(err);
                        w.print("Exception in thread \"main\" ");
                        cause.printStackTrace(w);
                        w.flush();
                        status[0] = 1;
                    }
                }
            });
            t.start();
            t.join(limitMillis);
            System.out.flush();
            System.setOut(realOut);
            if (t.isAlive()) {
                realOut.println("timeout " + folder);
                realOut.flush();
                System.exit(3);
            }
            write(folder + ".out", out.toByteArray());
            write(folder + ".err", err.toByteArray());
            write(folder + ".rc", (status[0] + "\n").getBytes("UTF-8"));
            realOut.println("done " + folder);
            realOut.flush();
        }
    }

    static void write(String name, byte[] bytes) throws Exception {
        FileOutputStream f = new FileOutputStream(name);
        f.write(bytes);
        f.close();
    }
}
