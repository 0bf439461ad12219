#pragma once
// Base of every manager: guards the one instance of each class and hands it out.

#include "Log/ReportAssert.h"

#if defined(__clang__) || defined(__GNUC__)
#define CORVANE_NO_VPTR_CHECK __attribute__((no_sanitize("vptr")))
#else
#define CORVANE_NO_VPTR_CHECK
#endif

namespace Corvane {

template <typename T>
class Singleton {
public:
    // The derived object is not built yet (or no longer) while these run: the cast below only adjusts
    // the address, which the sanitizer's dynamic-type check cannot tell apart from a bad downcast.
    CORVANE_NO_VPTR_CHECK Singleton()
    {
        if (mSingleton != nullptr)
            CORVANE_CHECK_TAG("Corvane.dll", false, "Only one instance of this class is permitted.");
        mSingleton = static_cast<T*>(this);
    }

    CORVANE_NO_VPTR_CHECK virtual ~Singleton()
    {
        if (mSingleton == nullptr)
            CORVANE_CHECK_TAG("Corvane.dll", false, "The singleton instance is invalid.");
        // A newer instance may have replaced this one after the check above fired: leave it registered.
        if (mSingleton == static_cast<T*>(this))
            mSingleton = nullptr;
    }

    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

    // Null (after the report) when no instance exists.
    static T* GetSingleton()
    {
        if (mSingleton == nullptr)
            CORVANE_CHECK_TAG("Corvane.dll", false, "The singleton has not yet been created.");
        return mSingleton;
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
