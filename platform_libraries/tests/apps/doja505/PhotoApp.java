import com.nttdocomo.device.Camera;
import com.nttdocomo.device.DeviceException;
import com.nttdocomo.system.ImageStore;
import com.nttdocomo.system.InterruptedOperationException;
import com.nttdocomo.system.StoreException;
import com.nttdocomo.ui.*;
import com.nttdocomo.util.ScheduleDate;
import java.util.Vector;

// A 505i camera application: takes a picture, shows it on a canvas and stores it
// in the phone's image store; the launch time is set for the next day.
public class PhotoApp extends IApplication {
    public void start() {
        Display.setCurrent(new PhotoCanvas());
        ScheduleDate date = new ScheduleDate(ScheduleDate.ONETIME);
        date.set(java.util.Calendar.DAY_OF_MONTH, 1);
        setLaunchTime(1, date);
    }
}

class PhotoCanvas extends Canvas {
    private final Vector ids = new Vector();
    private MediaImage picture;

    public void paint(Graphics g) {
        g.lock();
        g.clearRect(0, 0, getWidth(), getHeight());
        if (picture != null) {
            g.drawImage(picture.getImage(), 0, 0);
        }
        g.drawArc(10, 10, 40, 40, 0, 360);
        g.unlock(true);
    }

    public void processEvent(int type, int param) {
        if (type != Display.KEY_PRESSED_EVENT || param != Display.KEY_SELECT) {
            return;
        }
        try {
            Camera camera = Camera.getCamera(0);
            camera.takePicture();
            if (camera.getNumberOfImages() > 0) {
                picture = camera.getImage(0);
                picture.use();
                ids.addElement(new Integer(ImageStore.addEntry(picture)));
                ImageStore stored = ImageStore.getEntry(((Integer) ids.lastElement()).intValue());
                stored.getId();
            }
        } catch (InterruptedOperationException e) {
            picture = null;
        } catch (StoreException e) {
            picture = null;
        } catch (DeviceException e) {
            picture = null;
        } catch (com.nttdocomo.io.ConnectionException e) {
            picture = null;
        }
        repaint();
    }
}
