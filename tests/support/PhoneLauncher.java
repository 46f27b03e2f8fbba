import java.io.BufferedReader;
import java.io.FileInputStream;
import java.io.InputStreamReader;
import java.lang.reflect.Method;
import java.lang.reflect.Modifier;

/**
 * Starts a phone application on the JDK as the phone's application manager would: reads the
 * main class from the descriptor (the AppClass of a jam, the class of MIDlet-1 in a jad),
 * creates it by name and calls its start() (an i-appli) or startApp() (a MIDlet). Run it with
 * the application's classes and resources and the phone library's classes on the class path.
 *
 * Usage: java PhoneLauncher DESCRIPTOR
 */
public class PhoneLauncher {
    public static void main(String[] args) throws Exception {
        String mainClass = null;
        try (BufferedReader in =
                new BufferedReader(new InputStreamReader(new FileInputStream(args[0]), "ISO-8859-1"))) {
            for (String line = in.readLine(); line != null; line = in.readLine()) {
                if (line.startsWith("AppClass") && line.indexOf('=') > 0) {
                    mainClass = line.substring(line.indexOf('=') + 1).trim();
                } else if (line.startsWith("MIDlet-1:")) {
                    mainClass = line.substring(line.lastIndexOf(',') + 1).trim();
                }
            }
        }
        if (mainClass == null) throw new IllegalArgumentException(args[0] + ": no main class");
        Object app = Class.forName(mainClass).getDeclaredConstructor().newInstance();
        for (Class<?> c = app.getClass(); c != null; c = c.getSuperclass()) {
            for (Method m : c.getDeclaredMethods()) {
                boolean entry = m.getName().equals("start") || m.getName().equals("startApp");
                if (entry && m.getParameterCount() == 0 && !Modifier.isAbstract(m.getModifiers())) {
                    m.setAccessible(true);
                    m.invoke(app);
                    return;
                }
            }
        }
        throw new IllegalArgumentException(mainClass + ": no start method");
    }
}
