#pragma once
// The window of the MQTT topics: the publish and subscribe tables on two tab sheets; a double
// click on a template cell opens the template dialog.
#include "editors/network/UMQTT_Set_Topic.h"
#include "shell/ui/RuleEditorWindow.h"

class TFMQTT_Set_Topic : public tvk::RuleEditorWindow {
    Q_OBJECT
public:
    TFMQTT_Set_Topic();
    tvk::MQTT_Set_Topic& core() { return static_cast<tvk::MQTT_Set_Topic&>(editor()); }
    tvk::GridView* ACG_Pub() const { return grid(tvk::MQTT_Set_Topic::Pub); }
    tvk::GridView* ACG_Sub() const { return grid(tvk::MQTT_Set_Topic::Sub); }
};
