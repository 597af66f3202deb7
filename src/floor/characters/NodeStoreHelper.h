#pragma once
// A station handler that keeps the station it is working with.
namespace bellhop {

template <typename T>
class NodeStoreHelper {
public:
    virtual ~NodeStoreHelper() = default;
    virtual T* ConnectedNode() const = 0;
    virtual void SetConnectedNode(T* node) = 0;
};

}  // namespace bellhop
