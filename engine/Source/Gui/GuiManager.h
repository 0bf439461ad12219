#pragma once
// The root of the GUI: owns the containers of every screen and window, runs their input pass and update
// once a frame, and keeps the activation queue through which the game learns that a control was clicked.
// The queue holds one element at most: the first activation of a frame wins, later ones are dropped, and
// the frame step consumes it after the game's update.

#include <string>

#include "Gui/GuiContainer.h"
#include "Util/Singleton.h"

namespace Corvane {

class GuiManager : public GuiContainer, public Singleton<GuiManager> {
public:
    GuiManager();
    ~GuiManager() override;

    // Builds a container from the global table `tableName` of a layout file and takes it. A missing table
    // is an error line (once for the file) and gives an empty container; a name already taken is a fatal check and gives the
    // container already registered under it.
    GuiContainer* CreateContainer(const std::string& fileName, const std::string& tableName);
    // Takes a container its caller built. A name already taken is a fatal check: false, and the container
    // stays the caller's.
    bool AddContainer(GuiContainer* container);

    // Every container's input pass, in registration order.
    void ProcessInput() override;
    // Every container re-places and updates its children; the containers keep where their owners put them.
    void Update() override;
    // Owners draw their containers themselves.
    void Draw() override {}

    // Queues an activated element unless one is queued already.
    void SetMessages(GuiElement* element);
    // The front of the queue, or null; it stays until PopMessage.
    GuiElement* GetMessage() const { return mMessage; }
    void PopMessage() { mMessage = nullptr; }
    // A layout file that gave a container no table (missing, damaged, or without the table asked for): the
    // first such file of the run, empty while there is none. Its window is empty, without the buttons
    // that close it: the game decides whether it can go on.
    void NoteBrokenLayout(const std::string& fileName)
    {
        if (mBrokenLayout.empty())
            mBrokenLayout = fileName;
    }
    const std::string& GetBrokenLayout() const { return mBrokenLayout; }

    // Drops the element from the queue if it is there (it is going away).
    void Forget(const GuiElement* element)
    {
        if (mMessage == element)
            mMessage = nullptr;
    }

private:
    GuiElement* mMessage = nullptr; // the one-element queue; not owned
    std::string mBrokenLayout;
};

CORVANE_DECLARE_ACCESSOR(GuiManager)

} // namespace Corvane
