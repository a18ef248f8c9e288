// For Moorvane's tests and `make run DOCK=gnome` only: answers on the session bus what the
// dock shows on the screen, read from the Shell's own actors, not from the settings the dock
// was given.
const { Gio } = imports.gi;

const probeInterface = `<node>
  <interface name="app.moorvane.Probe">
    <method name="Dock"><arg type="s" direction="out" name="json"/></method>
  </interface>
</node>`;

function walk(actor, visit) {
    visit(actor);
    for (const child of actor.get_children())
        walk(child, visit);
}

class Probe {
    enable() {
        this._object = Gio.DBusExportedObject.wrapJSObject(probeInterface, this);
        this._object.export(Gio.DBus.session, '/app/moorvane/Probe');
        this._name = Gio.bus_own_name_on_connection(Gio.DBus.session, 'app.moorvane.Probe',
            Gio.BusNameOwnerFlags.NONE, null, null);
    }

    disable() {
        Gio.bus_unown_name(this._name);
        this._object.unexport();
    }

    // {"found": bool, "icons": [desktop IDs in order], "iconSize": n, "edge": "LEFT"…}
    Dock() {
        let container = null;
        walk(global.stage, actor => {
            if (!container && actor.name === 'dashtodockContainer')
                container = actor;
        });
        if (!container)
            return JSON.stringify({found: false});
        const icons = [];
        let iconSize = 0;
        walk(container, actor => {
            if (actor._delegate !== actor || !actor.app || !actor.is_mapped())
                return;
            const item = actor.get_parent();
            if (item && item.animatingOut)
                return;
            icons.push(actor.app.get_id());
            iconSize = actor.icon ? actor.icon.iconSize : 0;
        });
        const [x, y] = container.get_transformed_position();
        const [width, height] = container.get_transformed_size();
        const stageWidth = global.stage.width;
        const stageHeight = global.stage.height;
        let edge = 'BOTTOM';
        if (height > width)
            edge = x + width / 2 < stageWidth / 2 ? 'LEFT' : 'RIGHT';
        else if (y + height / 2 < stageHeight / 2)
            edge = 'TOP';
        return JSON.stringify({found: true, icons, iconSize, edge});
    }
}

function init() {
    return new Probe();
}
