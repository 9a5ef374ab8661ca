/*
 * Opens the rule editor window on an MQTT_Set_Topic core, and gives that core a callback through
 * which it can show the template dialog.
 */
#include "editors/network/ui/UMQTT_Set_Topic.h"

#include "editors/network/ui/UTopicTemplate.h"
#include "shell/ui/Forms.h"

TFMQTT_Set_Topic::TFMQTT_Set_Topic()
    : tvk::RuleEditorWindow("TFMQTT_Set_Topic", std::make_unique<tvk::MQTT_Set_Topic>()) {
    core().Template_Dialog = [](tvk::TopicTemplate_Editor& request) {
        TFTopicTemplate* dialog = tvk::forms().FTopicTemplate;
        // If the dialog has not been created, the edit counts as cancelled.
        return dialog && dialog->Edit(request);
    };
}
