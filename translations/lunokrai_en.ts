<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>Dialogs</name>
    <message>
        <source>Принтер не установлен: сохранить страницу в PDF</source>
        <translation>No printer is installed: save the page as PDF</translation>
    </message>
</context>
<context>
    <name>Events</name>
    <message>
        <source>Остара</source>
        <translation>Ostara</translation>
    </message>
    <message>
        <source>Лита</source>
        <translation>Litha</translation>
    </message>
    <message>
        <source>Мабон</source>
        <translation>Mabon</translation>
    </message>
    <message>
        <source>Йоль</source>
        <translation>Yule</translation>
    </message>
    <message>
        <source>Имболк</source>
        <translation>Imbolc</translation>
    </message>
    <message>
        <source>Бельтайн</source>
        <translation>Beltane</translation>
    </message>
    <message>
        <source>Лугнасад</source>
        <translation>Lughnasadh</translation>
    </message>
    <message>
        <source>Самайн</source>
        <translation>Samhain</translation>
    </message>
    <message>
        <source>Полнолуние</source>
        <translation>Full moon</translation>
    </message>
    <message>
        <source>Новолуние</source>
        <translation>New moon</translation>
    </message>
    <message>
        <source>Текущая дата</source>
        <translation>Current date</translation>
    </message>
    <message>
        <source>Праздник</source>
        <translation>Holiday</translation>
    </message>
    <message>
        <source>Лунокрай</source>
        <translation>Lunokrai</translation>
    </message>
    <message>
        <source>1 Января</source>
        <translation>1 January</translation>
    </message>
    <message>
        <source>не дата и время</source>
        <translation>not a date and time</translation>
    </message>
    <message>
        <source>такого местного времени не было: часы переводились вперёд</source>
        <translation>no such local time: the clocks went forward</translation>
    </message>
    <message>
        <source>это местное время было дважды: часы переводились назад</source>
        <translation>this local time came twice: the clocks went back</translation>
    </message>
    <message>
        <source>нет записи</source>
        <translation>no entry</translation>
    </message>
    <message>
        <source>… и ещё %1</source>
        <translation>… and %1 more</translation>
    </message>
    <message>
        <source>Не удалось записать файл %1</source>
        <translation>Could not write the file %1</translation>
    </message>
    <message>
        <source>Календарь не может хранить моменты после %1 года</source>
        <translation>The calendar cannot hold moments after the year %1</translation>
    </message>
    <message>
        <source>Полное лунное затмение</source>
        <translation>Total lunar eclipse</translation>
    </message>
    <message>
        <source>Частное лунное затмение</source>
        <translation>Partial lunar eclipse</translation>
    </message>
    <message>
        <source>Полутеневое лунное затмение</source>
        <translation>Penumbral lunar eclipse</translation>
    </message>
    <message>
        <source>Полное солнечное затмение</source>
        <translation>Total solar eclipse</translation>
    </message>
    <message>
        <source>Кольцеобразное солнечное затмение</source>
        <translation>Annular solar eclipse</translation>
    </message>
    <message>
        <source>Гибридное солнечное затмение</source>
        <translation>Hybrid solar eclipse</translation>
    </message>
    <message>
        <source>Частное солнечное затмение</source>
        <translation>Partial solar eclipse</translation>
    </message>
    <message>
        <source>Лунное затмение</source>
        <translation>Lunar eclipse</translation>
    </message>
    <message>
        <source>Солнечное затмение</source>
        <translation>Solar eclipse</translation>
    </message>
    <message>
        <source>Затмение</source>
        <translation>Eclipse</translation>
    </message>
    <message numerus="yes">
        <source>%n день</source>
        <translation>
            <numerusform>%n day</numerusform>
            <numerusform>%n days</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n час</source>
        <translation>
            <numerusform>%n hour</numerusform>
            <numerusform>%n hours</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n минуту</source>
        <translation>
            <numerusform>%n minute</numerusform>
            <numerusform>%n minutes</numerusform>
        </translation>
    </message>
    <message>
        <source>меньше чем через минуту</source>
        <translation>in less than a minute</translation>
    </message>
    <message>
        <source>через %1</source>
        <translation>in %1</translation>
    </message>
    <message>
        <source>В этом году событий больше нет</source>
        <translation>No more events this year</translation>
    </message>
    <message>
        <source>Следующее событие: %1, %2</source>
        <translation>Next event: %1, %2</translation>
    </message>
    <message>
        <source>Не верно введен год!</source>
        <translation>The year is not valid!</translation>
    </message>
    <message>
        <source>файл %1 записан для другого места и оставлен как был</source>
        <translation>%1 records another place; it was left as it was</translation>
    </message>
    <message>
        <source>Эфемериды охватывают годы до 3002 включительно: встроенная теория Swiss Ephemeris кончается в конце апреля 3003 года. Ошибка библиотеки: </source>
        <translation>The ephemeris covers the years up to 3002: the Swiss Ephemeris&apos; built-in theory ends at the end of April 3003. The library&apos;s error: </translation>
    </message>
    <message>
        <source>диапазон идёт от более раннего года к более позднему, а не %1</source>
        <translation>a range runs from the earlier year to the later, not %1</translation>
    </message>
    <message>
        <source>диапазон лежит в пределах лет с %1 по %2, а не %3</source>
        <translation>a range lies within the years %1 to %2, not %3</translation>
    </message>
    <message>
        <source>в диапазоне не больше %1 лет, а не %2: %3</source>
        <translation>a range holds at most %1 years, not %2: %3</translation>
    </message>
    <message>
        <source>календарь хранит годы с %1 по %2 по порядку, не больше %3: а не %4</source>
        <translation>a calendar holds the years %1 to %2 in order, at most %3 of them: not %4</translation>
    </message>
</context>
<context>
    <name>Printout</name>
    <message>
        <source>Праздники</source>
        <translation>Holidays</translation>
    </message>
    <message>
        <source>Новолуния</source>
        <translation>New moons</translation>
    </message>
    <message>
        <source>Полнолуния</source>
        <translation>Full moons</translation>
    </message>
</context>
<context>
    <name>UserGuide</name>
    <message>
        <source>Руководство пользователя не найдено: нет файла «%1».</source>
        <translation>The user&apos;s guide was not found: there is no file “%1”.</translation>
    </message>
    <message>
        <source>Не удалось открыть руководство «%1» в браузере</source>
        <translation>Could not open the guide “%1” in the browser</translation>
    </message>
    <message>
        <source>&amp;Руководство</source>
        <translation>&amp;User&apos;s guide</translation>
    </message>
</context>
<context>
    <name>lunokrai::AboutBox</name>
    <message>
        <source>в папке данных пользователя:</source>
        <translation>in the user&apos;s data folder:</translation>
    </message>
    <message>
        <source>рядом с программой:</source>
        <translation>beside the program:</translation>
    </message>
    <message>
        <source>О программе</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Открыть папку</source>
        <translation>Open folder</translation>
    </message>
    <message>
        <source>Не удалось открыть папку «%1»</source>
        <translation>Could not open the folder “%1”</translation>
    </message>
    <message>
        <source>&lt;p&gt;Лунокрай находит для календарного года, с точностью до минуты, равноденствия и солнцестояния, четыре праздника между ними, все полнолуния и новолуния, лунные и солнечные затмения. Он показывает их на циферблате года и в списках и хранит в файле года, из которого «Загрузить» показывает год снова.&lt;/p&gt;&lt;p&gt;Год можно сохранить в календарь (iCalendar) и в изображение, его можно напечатать. Часовой пояс и полушарие выбираются в «Настройка» → «Параметры…»: любой пояс, северное или южное полушарие.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Lunokrai finds, for one calendar year and to the minute, the equinoxes and solstices, the four cross-quarter holidays between them, every full and new moon, and the lunar and solar eclipses. It shows them on a dial of the year and in lists, and keeps them in a year file from which “Load” shows the year again.&lt;/p&gt;&lt;p&gt;The year can be exported to a calendar (iCalendar) and saved as a picture, and it can be printed. The time zone and the hemisphere are chosen in “Settings” → “Preferences…”: any zone, the northern or the southern hemisphere.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Руководство пользователя: «Справка» → «Руководство» (%1).&lt;/p&gt;</source>
        <translation>&lt;p&gt;The user&apos;s guide: “Help” → “User&apos;s guide” (%1).&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;&lt;b&gt;Лунокрай&lt;/b&gt;, версия %1&lt;/p&gt;</source>
        <translation>&lt;p&gt;&lt;b&gt;Lunokrai&lt;/b&gt;, version %1&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Положения Солнца и Луны: Swiss Ephemeris %1 (Astrodienst AG).&lt;/p&gt;</source>
        <translation>&lt;p&gt;Positions of the Sun and the Moon: Swiss Ephemeris %1 (Astrodienst AG).&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Лицензия: GNU Affero General Public License версии 3 или более поздней (AGPL-3.0-or-later).&lt;/p&gt;</source>
        <translation>&lt;p&gt;Licence: GNU Affero General Public License version 3 or later (AGPL-3.0-or-later).&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Файлы годов хранятся %1&lt;br&gt;%2&lt;/p&gt;</source>
        <translation>&lt;p&gt;The year files are kept %1&lt;br&gt;%2&lt;/p&gt;</translation>
    </message>
</context>
<context>
    <name>lunokrai::CalendarExportDialog</name>
    <message>
        <source>Экспорт в календарь</source>
        <translation>Export to calendar</translation>
    </message>
    <message>
        <source>по</source>
        <translation>to</translation>
    </message>
    <message>
        <source>Праздники</source>
        <translation>Holidays</translation>
    </message>
    <message>
        <source>Полнолуния</source>
        <translation>Full moons</translation>
    </message>
    <message>
        <source>Новолуния</source>
        <translation>New moons</translation>
    </message>
    <message>
        <source>Затмения</source>
        <translation>Eclipses</translation>
    </message>
    <message>
        <source>Без напоминания</source>
        <translation>No reminder</translation>
    </message>
    <message>
        <source>В момент события</source>
        <translation>At the time of the event</translation>
    </message>
    <message>
        <source>Заранее:</source>
        <translation>In advance:</translation>
    </message>
    <message>
        <source>Годы с</source>
        <translation>Years from</translation>
    </message>
    <message>
        <source>События:</source>
        <translation>Events:</translation>
    </message>
    <message>
        <source>Напоминание:</source>
        <translation>Reminder:</translation>
    </message>
    <message>
        <source>Годы по порядку, не больше %1 в одном календаре</source>
        <translation>Years in order, no more than %1 in one calendar</translation>
    </message>
    <message>
        <source>Выберите хотя бы один вид событий</source>
        <translation>Choose at least one kind of events</translation>
    </message>
    <message>
        <source>Год %1</source>
        <translation>Year %1</translation>
    </message>
    <message>
        <source>Год</source>
        <translation>Year</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message numerus="yes">
        <source>часов</source>
        <comment>reminder unit</comment>
        <translation>
            <numerusform>hour</numerusform>
            <numerusform>hours</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>дней</source>
        <comment>reminder unit</comment>
        <translation>
            <numerusform>day</numerusform>
            <numerusform>days</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>lunokrai::DialKeyboard</name>
    <message>
        <source>Циферблат года</source>
        <translation>Dial of the year</translation>
    </message>
    <message>
        <source>Стрелки, Home и End выбирают отметку на циферблате по порядку дат, Enter или пробел показывает её сообщение.</source>
        <translation>The arrow keys, Home and End choose a mark on the dial in date order; Enter or Space shows its message.</translation>
    </message>
</context>
<context>
    <name>lunokrai::Place</name>
    <message>
        <source>Часовой пояс «%1» из настроек не известен этой системе; взят системный пояс.</source>
        <translation>The time zone “%1” of the settings is not known to this system; the system zone is used.</translation>
    </message>
    <message>
        <source>Файл настроек %1 не удалось прочитать; взяты настройки по умолчанию.</source>
        <translation>The settings file %1 could not be read; the default settings are used.</translation>
    </message>
    <message>
        <source>Системный (%1, %2)</source>
        <translation>System (%1, %2)</translation>
    </message>
    <message>
        <source>системный пояс</source>
        <translation>system zone</translation>
    </message>
    <message>
        <source>пояс</source>
        <translation>zone</translation>
    </message>
    <message>
        <source>южное полушарие</source>
        <translation>southern hemisphere</translation>
    </message>
    <message>
        <source>северное полушарие</source>
        <translation>northern hemisphere</translation>
    </message>
</context>
<context>
    <name>lunokrai::SettingsDialog</name>
    <message>
        <source>Параметры</source>
        <translation>Preferences</translation>
    </message>
    <message>
        <source>Часовой пояс</source>
        <translation>Time zone</translation>
    </message>
    <message>
        <source>Найти: часть названия, например Sydney</source>
        <translation>Find: part of the name, for example Sydney</translation>
    </message>
    <message>
        <source>Полушарие</source>
        <translation>Hemisphere</translation>
    </message>
    <message>
        <source>Северное</source>
        <translation>Northern</translation>
    </message>
    <message>
        <source>Южное</source>
        <translation>Southern</translation>
    </message>
    <message>
        <source>Выбор действует со следующего расчёта или загрузки.</source>
        <translation>The choice takes effect from the next calculation or load.</translation>
    </message>
</context>
<context>
    <name>lunokrai::TForm1</name>
    <message>
        <source>Главное меню</source>
        <translation>Main menu</translation>
    </message>
    <message>
        <source>Лунокрай</source>
        <translation>Lunokrai</translation>
    </message>
    <message>
        <source>Циферблат</source>
        <translation>Dial</translation>
    </message>
    <message>
        <source>Год и события</source>
        <translation>Year and events</translation>
    </message>
    <message>
        <source>Год на циферблате</source>
        <translation>The year on the dial</translation>
    </message>
    <message>
        <source>Поле циферблата</source>
        <translation>Dial area</translation>
    </message>
    <message>
        <source>Циферблат с отметками</source>
        <translation>Dial with its marks</translation>
    </message>
    <message>
        <source>Солнце над циферблатом</source>
        <translation>Sun over the dial</translation>
    </message>
    <message>
        <source>Год</source>
        <translation>Year</translation>
    </message>
    <message>
        <source>Год для расчёта или загрузки</source>
        <translation>The year to calculate or load</translation>
    </message>
    <message>
        <source>Предыдущий год</source>
        <translation>Previous year</translation>
    </message>
    <message>
        <source>Следующий год</source>
        <translation>Next year</translation>
    </message>
    <message>
        <source>Найти события года минута за минутой и записать их в файл года</source>
        <translation>Find the year&apos;s events minute by minute and write them to the year file</translation>
    </message>
    <message>
        <source>Показать год из его файла, без расчёта</source>
        <translation>Show the year from its file, without calculating</translation>
    </message>
    <message>
        <source>Ход расчёта</source>
        <translation>Calculation progress</translation>
    </message>
    <message>
        <source>Календарь сохранён в файл %1
Событий: %2</source>
        <translation>The calendar was saved to the file %1
Events: %2</translation>
    </message>
    <message>
        <source>

Не вошли в календарь (%1):
</source>
        <translation>

Left out of the calendar (%1):
</translation>
    </message>
    <message>
        <source>&amp;Экспорт в календарь…</source>
        <translation>&amp;Export to calendar…</translation>
    </message>
    <message>
        <source>&amp;Сохранить изображение…</source>
        <translation>&amp;Save picture…</translation>
    </message>
    <message>
        <source>&amp;Печать…</source>
        <translation>&amp;Print…</translation>
    </message>
    <message>
        <source>Экспорт в календарь</source>
        <translation>Export to calendar</translation>
    </message>
    <message>
        <source>Календарь iCalendar (*.ics)</source>
        <translation>iCalendar calendar (*.ics)</translation>
    </message>
    <message>
        <source>Сохранить изображение</source>
        <translation>Save picture</translation>
    </message>
    <message>
        <source>Изображение сохранено в файл %1</source>
        <translation>The picture was saved to the file %1</translation>
    </message>
    <message>
        <source>Не удалось напечатать</source>
        <translation>Could not print</translation>
    </message>
    <message>
        <source>Не удалось записать файл %1</source>
        <translation>Could not write the file %1</translation>
    </message>
    <message>
        <source>Страница сохранена в файл %1</source>
        <translation>The page was saved to the file %1</translation>
    </message>
    <message>
        <source>Не верно введен год!</source>
        <translation>The year is not valid!</translation>
    </message>
    <message>
        <source>Файл не найден! Сперва произведите расчет!</source>
        <translation>File not found! Calculate the year first!</translation>
    </message>
    <message>
        <source>No home folder for the year files</source>
        <translation>No home folder for the year files</translation>
    </message>
    <message>
        <source>Не удалось прочитать даты в файле года: %1. Возможно, файл записан при других региональных настройках (сейчас: %2).</source>
        <translation>Dates in the year file that could not be read: %1. The file was perhaps written under other regional settings (now: %2).</translation>
    </message>
    <message>
        <source>&amp;Файл</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>В&amp;ыход</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>&amp;Справка</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>&amp;О программе…</source>
        <translation>&amp;About…</translation>
    </message>
    <message>
        <source>Год:</source>
        <translation>Year:</translation>
    </message>
    <message>
        <source>Загрузить</source>
        <translation>Load</translation>
    </message>
    <message>
        <source>Рассчитать</source>
        <translation>Calculate</translation>
    </message>
    <message>
        <source>Полнолуния</source>
        <translation>Full moons</translation>
    </message>
    <message>
        <source>Новолуния</source>
        <translation>New moons</translation>
    </message>
    <message>
        <source>Праздники</source>
        <translation>Holidays</translation>
    </message>
    <message>
        <source>Затмения</source>
        <translation>Eclipses</translation>
    </message>
    <message>
        <source>Изображение PNG %1×, %2 × %3 (*.png)</source>
        <translation>PNG image %1×, %2 × %3 (*.png)</translation>
    </message>
    <message>
        <source>Рисунок SVG (*.svg)</source>
        <translation>SVG drawing (*.svg)</translation>
    </message>
    <message>
        <source>Часовой пояс «%1» не известен этой системе. Выберите другой в «Настройка» → «Параметры…»</source>
        <translation>The time zone “%1” is not known to this system. Choose another one in “Settings” → “Preferences…”</translation>
    </message>
    <message>
        <source>Файл года записан в часовом поясе «%1», которого эта система не знает. Моменты показаны так, как записаны; экспорт в календарь невозможен.</source>
        <translation>The year file was written in the time zone “%1”, which this system does not know. The moments are shown as written; export to a calendar is not possible.</translation>
    </message>
    <message>
        <source>Календарь не сохранён: часовой пояс файла года «%1» не известен этой системе, и моменты года нельзя перевести во всемирное время</source>
        <translation>The calendar was not saved: the year file&apos;s time zone “%1” is not known to this system, and the year&apos;s moments cannot be converted to universal time</translation>
    </message>
    <message>
        <source>&amp;Настройка</source>
        <translation>&amp;Settings</translation>
    </message>
    <message>
        <source>&amp;Параметры…</source>
        <translation>&amp;Preferences…</translation>
    </message>
    <message>
        <source> (место в файле года не записано)</source>
        <translation> (the year file does not record the place)</translation>
    </message>
    <message>
        <source> (пояс не известен этой системе)</source>
        <translation> (the zone is not known to this system)</translation>
    </message>
    <message>
        <source>Не удалось сохранить настройки в файл %1</source>
        <translation>Could not save the settings to the file %1</translation>
    </message>
    <message>
        <source>Год рассчитан в выбранном месте, но его файл записан для другого места и оставлен как был:
%1</source>
        <translation>The year was calculated in the chosen place, but its file was written for another place and was left as it was:
%1</translation>
    </message>
    <message>
        <source>Следующее событие</source>
        <translation>Next event</translation>
    </message>
    <message numerus="yes">
        <source>

%n год рассчитан только для календаря: файлы лет не записаны и не изменены.</source>
        <translation>
            <numerusform>

%n year was calculated for the calendar only: no year file was written or changed.</numerusform>
            <numerusform>

%n years were calculated for the calendar only: no year file was written or changed.</numerusform>
        </translation>
    </message>
</context>
</TS>
