import java.io.BufferedReader;
import java.io.InputStreamReader;
import java.io.PrintWriter;
import java.io.StringWriter;

import org.eclipse.jdt.core.compiler.batch.BatchCompiler;

// Compiles many programs in one JVM: ecj's start-up costs more than compiling a small
// program. Each line of standard input is one ecj command line, its arguments separated by
// tabs; for each, one line "ok" or "failed <message with newlines as \n>" is written.
public class BatchCompile {
    public static void main(String[] a) throws Exception {
        BufferedReader in = new BufferedReader(new InputStreamReader(System.in, "UTF-8"));
        String line;
        while ((line = in.readLine()) != null) {
            StringWriter log = new StringWriter();
            PrintWriter w = new PrintWriter(log);
            boolean ok = BatchCompiler.compile(line.split("\t"), w, w, null);
            w.flush();
            System.out.println(ok ? "ok" : "failed " + log.toString().replace("\n", "\\n"));
            System.out.flush();
        }
    }
}
