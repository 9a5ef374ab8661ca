/*
 * Turns one decoded device into display nodes, one level at a time. A node holds an untyped object
 * pointer and a kind, and the kind alone decides the cast back, in Text() as in Children().
 * Children() fills a level through add(), which also links each object to its node.
 */
#include "editors/network/UIEC_Device_Tree.h"

namespace tvk {

std::string IEC_Tree_Node::Text() const {
    switch (Kind) {
    case IEC_Node_Kind::Device: return static_cast<const TIEC_Device*>(Object)->Name;
    case IEC_Node_Kind::LDevice: return static_cast<const TIEC_LDevice*>(Object)->Name;
    case IEC_Node_Kind::LN: return static_cast<const TIEC_LN*>(Object)->Name();
    case IEC_Node_Kind::DO: return static_cast<const TIEC_DO*>(Object)->Name;
    case IEC_Node_Kind::DA: return static_cast<const TIEC_DA*>(Object)->Name;
    case IEC_Node_Kind::DataSet: return static_cast<const TIEC_DataSet*>(Object)->Name;
    }
    return {};
}

std::uint32_t IEC_Tree_Node::Color() const {
    if (Kind == IEC_Node_Kind::DO) return 0x0000FF;
    if (Kind == IEC_Node_Kind::DataSet) return 0x008000;
    return 0x000000;
}

IEC_Device_Tree::IEC_Device_Tree(TIEC_Device& device)
    : device_(device), root_{IEC_Node_Kind::Device, &device, nullptr, 0} {
    // The device keeps the address of a member of this tree, so the link holds only while the tree
    // stays alive and in place.
    device.TreeNode = &root_;
}

namespace {

template <class T>
void add(IEC_Tree_Node* parent, IEC_Node_Kind kind, const std::vector<std::unique_ptr<T>>& list) {
    for (const auto& o : list) {
        // Row is read from the size before the push, so it equals the index, and it runs on across
        // lists: with three data objects under an LN, its first data set gets Row 3.
        auto n = std::make_unique<IEC_Tree_Node>(
            IEC_Tree_Node{kind, o.get(), parent, static_cast<int>(parent->Children.size())});
        o->TreeNode = n.get();
        parent->Children.push_back(std::move(n));
    }
}

}  // namespace

const std::vector<std::unique_ptr<IEC_Tree_Node>>& IEC_Device_Tree::Children(IEC_Tree_Node* node) {
    if (node->Built) return node->Children;
    // Marked even if the level turns out empty, so a leaf is not walked again.
    node->Built = true;
    switch (node->Kind) {
    case IEC_Node_Kind::Device: add(node, IEC_Node_Kind::LDevice, static_cast<TIEC_Device*>(node->Object)->List_LDevice); break;
    case IEC_Node_Kind::LDevice: add(node, IEC_Node_Kind::LN, static_cast<TIEC_LDevice*>(node->Object)->List_LN); break;
    case IEC_Node_Kind::LN: {
        auto* ln = static_cast<TIEC_LN*>(node->Object);
        add(node, IEC_Node_Kind::DO, ln->List_DO);
        add(node, IEC_Node_Kind::DataSet, ln->List_DataSet);
        break;
    }
    case IEC_Node_Kind::DO: {
        auto* d = static_cast<TIEC_DO*>(node->Object);
        add(node, IEC_Node_Kind::DO, d->List_DO);
        add(node, IEC_Node_Kind::DA, d->List_DA);
        break;
    }
    case IEC_Node_Kind::DA: add(node, IEC_Node_Kind::DA, static_cast<TIEC_DA*>(node->Object)->List_DA); break;
    case IEC_Node_Kind::DataSet: break;
    }
    return node->Children;
}

}  // namespace tvk
