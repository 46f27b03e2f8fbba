package mt;

// The i-appli entry class (compiled against the DoCoMo library; see app.jam).
public class TrucoApp extends com.nttdocomo.ui.IApplication {
    public void start() {
        Truco.play("i-appli");
    }
}
