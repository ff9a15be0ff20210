// A Qt Quick text field for the input-method plugin's end-to-end test, run by
// Qt's QML runtime: it prints its text and the letter being chosen as they change.
import QtQuick

Rectangle {
    width: 240
    height: 40

    TextInput {
        x: 5
        y: 5
        width: 230
        height: 26
        focus: true
        Window.onActiveChanged: console.log("quick active " + Window.active)
        onTextChanged: console.log("quick text " + text)
        onPreeditTextChanged: console.log("quick preedit " + preeditText)
    }
}
