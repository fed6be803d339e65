/*
 * Returns one function-local static notice that every guide view shares.
 */
#include "guide_notice.h"

GuideNotice *GuideNotice::instance()
{
    static GuideNotice notice;
    return &notice;
}
