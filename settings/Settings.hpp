#pragma once
// The settings notebook: seven pages over Apply, Cancel and Help. Built and filled from
// SEQUENCE.INI (and PATCHES.INI for the patch lists) in its constructor; Apply writes
// every page in one profile write, hands the colour record its colours, file format and
// division, sets the engine's timer, metronome, count-off and ports when there is a
// transport, and ends the modal loop with 1; Cancel clears the record's changed flag and
// ends it with 0. GUI thread.

#include <memory>
#include <vector>

#include "platform/ui/IFrameWindow.hpp"
#include "settings/ColorPage.hpp"
#include "settings/SettingsControls.hpp"
#include "settings/SettingsPages.hpp"

class IConnection;
class IHelpWindow;
class IMidiTimerServices;
class IProfile;
class IRealTimeMidi;
struct GridColorSettings;

class Settings : public IFrameWindow {
  public:
    static const IString readyId;  // "Settings::ready"
    static const char* defaultTitle();
    static IRectangle defaultFramingSpec();

    Settings(IRealTimeMidi* wrapper, IMidiTimerServices* transport, GridColorSettings* colors,
             unsigned long id, IWindow* parent, IWindow* owner,
             const IRectangle& rect = defaultFramingSpec(),
             const IFrameWindow::Style& style = IFrameWindow::defaultStyle(),
             const char* title = defaultTitle());
    ~Settings() override;

    Settings& initializePart();

    // The buttons' actions.
    void apply();
    void cancel();
    void showHelp();
    void addPatchList();
    void editPatchList();
    void deletePatchList();

    // For tests and pictures.
    const settings::SettingsControls& controls() const { return *m_controls; }
    IHelpWindow& helpWindow() const { return *m_help; }
    const settings::ColorPage& colorPage() const { return *m_colorPage; }
    int screenWidth() const { return m_screenWidth; }

  private:
    bool makeConnections();
    void connect(IWindow& window, const IString& id, std::function<void()> action);
    // Colors page (SettingsColors.cpp).
    void showColors();
    void paintColumn(GridColorSettings::Pair column);
    void loadColor(const settings::RgbStruct& color);
    void colorSpinChanged();
    void colorPicked(unsigned long rgb);
    void columnSelected(GridColorSettings::Pair column);
    void colorSideSelected(bool background);
    // Patch lists (SettingsPatchLists.cpp).
    void refillPatchLists(const IString& select);
    unsigned long runPatchListEditor(const IString& name, IString& savedTitle);

    IRealTimeMidi* m_wrapper;
    IMidiTimerServices* m_transport;
    GridColorSettings* m_colors;
    int m_screenWidth = 0;
    std::unique_ptr<IProfile> m_profile;
    settings::SettingsPagesStruct m_filled;
    std::unique_ptr<settings::ColorPage> m_colorPage;
    bool m_loadingColor = false;
    std::unique_ptr<settings::SettingsControls> m_controls;
    std::unique_ptr<IHelpWindow> m_help;
    std::vector<std::unique_ptr<IConnection>> m_connections;
    std::vector<IWindow*> m_connected;
};
