#pragma once
// Base of every manager: guards the one instance of each class and hands it out.

#include "Log/ReportAssert.h"

namespace Corvane {

template <typename T>
class Singleton {
public:
    Singleton()
    {
        if (mSingleton != nullptr)
            CORVANE_CHECK_TAG("Corvane.dll", false, "Only one instance of this class is permitted.");
        mSingleton = static_cast<T*>(this);
    }

    virtual ~Singleton()
    {
        if (mSingleton == nullptr)
            CORVANE_CHECK_TAG("Corvane.dll", false, "The singleton instance is invalid.");
        // A newer instance may have replaced this one after the check above fired: leave it registered.
        if (mSingleton == static_cast<T*>(this))
            mSingleton = nullptr;
    }

    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

    static T& GetSingleton()
    {
        if (mSingleton == nullptr)
            CORVANE_CHECK_TAG("Corvane.dll", false, "The singleton has not yet been created.");
        return *mSingleton;
    }

    static T* GetSingletonPtr() { return mSingleton; }

protected:
    static inline T* mSingleton = nullptr;
};

} // namespace Corvane

// Declares the free accessor _Get<Class>() of a manager; its check names the class as "<Class>::mSingleton==NULL".
#define CORVANE_DECLARE_ACCESSOR(Class) Class* _Get##Class();
#define CORVANE_DEFINE_ACCESSOR_TAG(Class, Tag)                                                                   \
    Class* _Get##Class()                                                                                         \
    {                                                                                                            \
        Class* instance = Class::GetSingletonPtr();                                                              \
        if (instance == nullptr)                                                                                 \
            CORVANE_CHECK_TAG(Tag, false, #Class "::mSingleton==NULL");                                          \
        return instance;                                                                                         \
    }
#define CORVANE_DEFINE_ACCESSOR(Class) CORVANE_DEFINE_ACCESSOR_TAG(Class, "Corvane.dll")
