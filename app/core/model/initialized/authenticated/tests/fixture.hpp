// For the signed-in session tests.
#pragma once
