<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>ReportTexts</name>
    <message>
        <location filename="../protocol/bring_up_report.cpp" line="+85"/>
        <source>высокий</source>
        <translation>high</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>низкий</source>
        <translation>low</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>в допуске</source>
        <translation>pass</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>вне допуска</source>
        <translation>fail</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>пропущен</source>
        <translation>skipped</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>не пройден</source>
        <translation>not reached</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>пройдены все шаги</source>
        <translation>every step was offered</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>остановлено пользователем</source>
        <translation>stopped by the user</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>ввод закончился до последнего шага</source>
        <translation>the input ended before the last step</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>прервано</source>
        <translation>interrupted</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>плата перестала отвечать</source>
        <translation>the board stopped answering</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>все шаги в допуске</source>
        <translation>pass</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>есть шаги вне допуска</source>
        <translation>fail</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>проверка не закончена</source>
        <translation>incomplete</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Итог: %1</source>
        <translation>Verdict: %1</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>в допуске %1, вне допуска %2, пропущено %3, не пройдено %4; %5.</source>
        <translation>%1 passed, %2 failed, %3 skipped, %4 not reached; %5.</translation>
    </message>
    <message>
        <location line="+34"/>
        <source>%1, %2 включён</source>
        <translation>%1, %2 on</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1, %2 выключен</source>
        <translation>%1, %2 off</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>%1, %2 высокий</source>
        <translation>%1, %2 high</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1, %2 низкий</source>
        <translation>%1, %2 low</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1, на %2 высокий уровень</source>
        <translation>%1, %2 driven high</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1, на %2 низкий уровень</source>
        <translation>%1, %2 driven low</translation>
    </message>
    <message>
        <location filename="../protocol/bring_up_steps.cpp" line="+25"/>
        <source>±3 % + 0.02 V: стабилизатор следует опорному напряжению процессора (±2 %) через делитель на резисторах 1 %; 0.02 V на прибор</source>
        <translation>±3 % + 0.02 V: the regulator follows the processor&apos;s reference (±2 %) through a divider of 1 % resistors; 0.02 V for the meter</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>±2 % + 0.02 V: стабилизатор держит обратную связь на уровне опорного напряжения (±2 %); 0.02 V на округление и прибор</source>
        <translation>±2 % + 0.02 V: the regulator holds its feedback at the reference&apos;s value (±2 %); 0.02 V for rounding and the meter</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>±3 % + 0.2 V: допуск самого источника и падение на замкнутом ключе</source>
        <translation>±3 % + 0.2 V: the supply&apos;s own tolerance plus the drop across the closed switch</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>до 0.3 V: через разомкнутый ключ идёт только утечка, на входе прибора это несколько десятых вольта</source>
        <translation>up to 0.3 V: an open switch leaves only leakage, which a meter&apos;s input shows as a few tenths of a volt</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>до 0.5 V: низкий уровень логического выхода под нагрузкой прибора</source>
        <translation>up to 0.5 V: a logic output low under a meter&apos;s load</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>±0.7 V: высокий уровень логического выхода под нагрузкой прибора не дальше 0.7 V от питания 5.0 V</source>
        <translation>±0.7 V: a logic output high stays within 0.7 V of its 5.0 V supply under a meter&apos;s load</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>±3 % + 0.2 V: затвор подтянут к питанию резистором</source>
        <translation>±3 % + 0.2 V: the gate rests at the supply through its pull-up</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>до 0.5 V: драйвер притягивает затвор к земле</source>
        <translation>up to 0.5 V: the driver pulls the gate to ground</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>плата должна прочитать поданный уровень</source>
        <translation>the board must read the level that is applied</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>%1: измерьте %2</source>
        <translation>%1: measure %2</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>%1, ключ %2 включён</source>
        <translation>%1, %2 switch on</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1, ключ %2 выключен</source>
        <translation>%1, %2 switch off</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1 (выход %2)</source>
        <translation>%1 (%2 output)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 (обратная связь)</source>
        <translation>%1 (feedback)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 (обратная связь АЦП1)</source>
        <translation>%1 (ADC1 feedback)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 (управление ключом)</source>
        <translation>%1 (switch control)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 (затвор %2)</source>
        <translation>%1 (gate of %2)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>X2 вывод %1</source>
        <translation>X2 pin %1</translation>
    </message>
    <message>
        <location line="+97"/>
        <source>X2 вывод %1, DD1 вывод %2, дорожка между ними</source>
        <translation>X2 pin %1, DD1 pin %2, the track between</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1 высокий</source>
        <translation>%1 high</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1 низкий</source>
        <translation>%1 low</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>соедините %1 с GND (X2 вывод 10); плата должна прочитать низкий уровень</source>
        <translation>connect %1 to GND (X2 pin 10); the board should read low</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>подайте около 5 V на %1; плата должна прочитать высокий уровень</source>
        <translation>apply about 5 V to %1; the board should read high</translation>
    </message>
    <message>
        <location filename="../protocol/bring_up_steps.h" line="+29"/>
        <source>Напряжение Vcc</source>
        <translation>Vcc voltage</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Напряжение Vpp</source>
        <translation>Vpp voltage</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ключ XVcc</source>
        <translation>XVcc switch</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ключ XVpp</source>
        <translation>XVpp switch</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Входы/выходы</source>
        <translation>Inputs/outputs</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Вход X1</source>
        <translation>Input X1</translation>
    </message>
    <message>
        <location filename="../protocol/comparison_lines.cpp" line="+20"/>
        <source>%1: прежде %2 (%3), теперь %4 (%5)%6: %7</source>
        <translation>%1: %2 (%3) then, %4 (%5) now%6: %7</translation>
    </message>
    <message>
        <location line="+6"/>
        <location filename="../protocol/report_html.cpp" line="+56"/>
        <source>сдвинулось</source>
        <translation>moved</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../protocol/report_html.cpp" line="+2"/>
        <source>оценка изменилась</source>
        <translation>verdict changed</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>сравнение с %1 (%2)</source>
        <translation>compared with %1 (%2)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>отличие: %1</source>
        <translation>differs: %1</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>%1: только в этом отчёте</source>
        <translation>%1: only in this report</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1, %2: только в прежнем отчёте</source>
        <translation>%1, %2: only in the earlier report</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>сравнение: сдвинулись %1, оценка изменилась %2, только прежде %3, только теперь %4</source>
        <translation>comparison: %1 moved, %2 verdict changed, %3 only earlier, %4 only now</translation>
    </message>
    <message>
        <location filename="../protocol/report_comparison.cpp" line="+85"/>
        <source>%1: прежде %2, теперь %3</source>
        <translation>%1: %2 then, %3 now</translation>
    </message>
    <message>
        <location line="+96"/>
        <source>другая модель платы</source>
        <translation>another kind of board</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>другая прошивка</source>
        <translation>another firmware</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>другая версия программы</source>
        <translation>another program version</translation>
    </message>
    <message>
        <location filename="../protocol/report_html.cpp" line="+2"/>
        <source>не сравнивается</source>
        <translation>not compared</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>новый шаг</source>
        <translation>new step</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>точно</source>
        <translation>exact</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>%1, сборка %2</source>
        <translation>%1, built %2</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Дата</source>
        <translation>Date</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Программа</source>
        <translation>Program</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Система</source>
        <translation>System</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Порт</source>
        <translation>Port</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Модель</source>
        <translation>Model</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Код аппаратуры</source>
        <translation>Hardware id</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Прошивка</source>
        <translation>Firmware</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Загрузчик</source>
        <translation>Boot loader</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Заметка</source>
        <translation>Note</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Тест</source>
        <translation>Test</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Шаг</source>
        <translation>Step</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Точка</source>
        <translation>Point</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ожидается</source>
        <translation>Expected</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Допуск</source>
        <translation>Tolerance</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Измерено</source>
        <translation>Measured</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Итог</source>
        <translation>Result</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Прежде</source>
        <translation>Earlier</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Разница</source>
        <translation>Difference</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Изменение</source>
        <translation>Change</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Проверьте</source>
        <translation>Check</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>%1 — %2, %3, Tolva Duzere %4; сдвинулись больше чем на половину допуска: %5, с другой оценкой: %6.</source>
        <translation>%1 — %2, %3, Tolva Duzere %4; %5 moved by more than half the tolerance, %6 with another verdict.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Сравнение с прежним отчётом</source>
        <translation>Compared with an earlier report</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Шаги, которые есть только в прежнем отчёте:</source>
        <translation>Steps only in the earlier report:</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Отчёт о наладке программатора Norvalis-Tolva</source>
        <translation>Norvalis-Tolva bring-up report</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>ru</source>
        <translation>en</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Шаги</source>
        <translation>Steps</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Допуски</source>
        <translation>Tolerances</translation>
    </message>
</context>
<context>
    <name>ResourceStrings</name>
    <message>
        <location filename="../app/translated_resource_strings.cpp" line="+12"/>
        <source>NVIO.DLL - Port %s is not available.</source>
        <translation>NVIO.DLL - Port %s is not available.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Can not link %s [%s]</source>
        <translation>Can not link %s [%s]</translation>
    </message>
</context>
<context>
    <name>TfAbout</name>
    <message>
        <location filename="../app/about_box.ui" line="+14"/>
        <source>О программе</source>
        <translation>About</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>Программа диагностики программатора Norvalis-Tolva</source>
        <translation>Norvalis-Tolva programmer diagnostics</translation>
    </message>
    <message>
        <location line="+43"/>
        <source>Версия:</source>
        <translation>Version:</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Дата cборки:</source>
        <translation>Build date:</translation>
    </message>
    <message>
        <location line="+51"/>
        <source>ОК</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>TfTestPages</name>
    <message>
        <location filename="../app/test_pages.ui" line="+25"/>
        <location line="+224"/>
        <source>Напряжение Vcc:</source>
        <translation>Vcc voltage:</translation>
    </message>
    <message>
        <location line="-217"/>
        <location line="+224"/>
        <source>Напряжение Vcc</source>
        <translation>Vcc voltage</translation>
    </message>
    <message>
        <location line="-196"/>
        <location line="+112"/>
        <source>Напряжение обратной связи:</source>
        <translation>Feedback voltage:</translation>
    </message>
    <message>
        <location line="-35"/>
        <location line="+258"/>
        <source>Напряжение Vpp:</source>
        <translation>Vpp voltage:</translation>
    </message>
    <message>
        <location line="-111"/>
        <source>Состояние ключа XVCC:</source>
        <translation>XVCC switch state:</translation>
    </message>
    <message>
        <location line="+9"/>
        <location line="+146"/>
        <source>Выключен</source>
        <translation>Off</translation>
    </message>
    <message>
        <location line="-133"/>
        <location line="+146"/>
        <source>Включен</source>
        <translation>On</translation>
    </message>
    <message>
        <location line="-134"/>
        <source>Напряжение XVCC/ADC1:</source>
        <translation>XVCC/ADC1 voltage:</translation>
    </message>
    <message>
        <location line="+84"/>
        <source>Напряжение Vpp</source>
        <translation>Vpp voltage</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>Состояние ключа XVPP:</source>
        <translation>XVPP switch state:</translation>
    </message>
    <message>
        <location line="+79"/>
        <source>Тестируемый сигнал:</source>
        <translation>Signal under test:</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Тестируемый сигнал</source>
        <translation>Signal under test</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Сигнал TXD</source>
        <translation>Signal TXD</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Сигнал MOSI/RXD</source>
        <translation>Signal MOSI/RXD</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Сигнал MISO</source>
        <translation>Signal MISO</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Сигнал SCK</source>
        <translation>Signal SCK</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Сигнал OSC</source>
        <translation>Signal OSC</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Сигнал D0</source>
        <translation>Signal D0</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Сигнал D1</source>
        <translation>Signal D1</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Сигнал D2/X2</source>
        <translation>Signal D2/X2</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Сигнал D3</source>
        <translation>Signal D3</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Сигнал D4</source>
        <translation>Signal D4</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Сигнал D5</source>
        <translation>Signal D5</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Сигнал D6</source>
        <translation>Signal D6</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Сигнал D7</source>
        <translation>Signal D7</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Состояние на выходе:</source>
        <translation>Output state:</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Низкий уровень</source>
        <translation>Low level</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Высокий уровень</source>
        <translation>High level</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Импульсы</source>
        <translation>Pulses</translation>
    </message>
    <message>
        <location line="+60"/>
        <source>Уровень на входе X1:</source>
        <translation>Level at input X1:</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Уровень на входе X1</source>
        <translation>Level at input X1</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Высокий</source>
        <translation>High</translation>
    </message>
</context>
<context>
    <name>TfTolvaDuzere</name>
    <message>
        <location filename="../app/main_window.ui" line="+14"/>
        <source>Tolva Duzere</source>
        <translation>Tolva Duzere</translation>
    </message>
    <message>
        <location line="+55"/>
        <source>Список тестов:</source>
        <translation>Test list:</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Список тестов</source>
        <translation>Test list</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Напряжение Vcc</source>
        <translation>Vcc voltage</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Напряжение Vpp</source>
        <translation>Vpp voltage</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Ключ XVcc</source>
        <translation>XVcc switch</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Ключ XVpp</source>
        <translation>XVpp switch</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Входы/выходы</source>
        <translation>Inputs/outputs</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Вход X1</source>
        <translation>Input X1</translation>
    </message>
    <message>
        <location line="+36"/>
        <source>Тестирование</source>
        <translation>Testing</translation>
    </message>
    <message>
        <location line="+84"/>
        <source>Нет выполняющихся тестов</source>
        <translation>No test is running</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Инструкция</source>
        <translation>Instructions</translation>
    </message>
    <message>
        <location line="+25"/>
        <location line="+21"/>
        <source>Принципиальная схема</source>
        <translation>Schematic</translation>
    </message>
    <message>
        <location line="+17"/>
        <location line="+21"/>
        <source>Монтажная схема</source>
        <translation>Assembly drawing</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>&amp;Действия</source>
        <translation>&amp;Actions</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>&amp;Установить связь</source>
        <translation>&amp;Connect</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>&amp;Справка</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <location line="+39"/>
        <source>&amp;Искать программатор</source>
        <translation>&amp;Find programmer</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>&amp;Разорвать связь</source>
        <translation>&amp;Disconnect</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>&amp;Пошаговая проверка…</source>
        <translation>&amp;Guided check…</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>&amp;Выполнить тест</source>
        <translation>&amp;Run test</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>&amp;Остановить тест</source>
        <translation>&amp;Stop test</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>&amp;О программе...</source>
        <translation>&amp;About...</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>&amp;Посетить сайт разработчика</source>
        <translation>&amp;Visit the maker&apos;s website</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Вы&amp;йти из программы</source>
        <translation>E&amp;xit the program</translation>
    </message>
    <message>
        <location line="-49"/>
        <source>Установить связь</source>
        <translation>Connect</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Выйти</source>
        <translation>Exit</translation>
    </message>
</context>
<context>
    <name>tolva::app::CheckSummaryDialog</name>
    <message>
        <location filename="../app/check_summary_dialog.cpp" line="+36"/>
        <source>Итог проверки</source>
        <translation>Check summary</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Отчёт не сохранён.</source>
        <translation>The report was not saved.</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Отчёт сохранён: %1</source>
        <translation>Report saved: %1</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Печать…</source>
        <translation>Print…</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Сохранить PDF…</source>
        <translation>Save PDF…</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Открыть отчёт</source>
        <translation>Open the report</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Открыть папку</source>
        <translation>Open its folder</translation>
    </message>
    <message>
        <location line="+38"/>
        <source>PDF сохранён: %1</source>
        <translation>PDF saved: %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Не удалось сохранить PDF: %1</source>
        <translation>Could not save the PDF: %1</translation>
    </message>
</context>
<context>
    <name>tolva::app::GuidedCheckDialog</name>
    <message>
        <location filename="../app/guided_check_dialog.cpp" line="+48"/>
        <source>Пошаговая проверка</source>
        <translation>Guided check</translation>
    </message>
    <message>
        <location line="+35"/>
        <source>Выньте все микросхемы из разъёмов X1 и X2: на их выводы будет подано до 13 V.</source>
        <translation>Take every chip out of connectors X1 and X2: up to 13 V will reach their pins.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Тесты:</source>
        <translation>Tests:</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Когда проверка закончится или будет остановлена, программа спросит, куда сохранить отчёт (HTML и JSON); без ответа он сохранится в папку документов.</source>
        <translation>When the check ends or is stopped, the program asks where to save the report (HTML and JSON); without an answer it goes to the documents folder.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Начать</source>
        <translation>Start</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>Принять</source>
        <translation>Accept</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Пропустить</source>
        <translation>Skip</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Остановить</source>
        <translation>Stop</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Заметка в отчёт (необязательно)</source>
        <translation>Note for the report (optional)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Сравнить с отчётом…</source>
        <translation>Compare with a report…</translation>
    </message>
    <message>
        <location line="+78"/>
        <source>Не удалось сравнить: %1</source>
        <translation>Cannot compare: %1</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Сравнивается с %1 (%2)</source>
        <translation>Compared with %1 (%2)</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>%1 — шаг %2 из %3</source>
        <translation>%1 — step %2 of %3</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>; ожидается </source>
        <translation>; expected </translation>
    </message>
    <message>
        <location line="+5"/>
        <source>например, 4,98</source>
        <translation>for example, 4.98</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>. Подайте уровень и нажмите «Принять»: плата сама прочитает вход X1.</source>
        <translation>. Apply the level and press «Accept»: the board reads input X1 itself.</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Введите измеренное значение, например 4,98.</source>
        <translation>Type the measured value, for example 4.98.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Шаг %1: %2 — в допуске.</source>
        <translation>Step %1: %2 — within tolerance.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Шаг %1: %2 — вне допуска; проверьте %3.</source>
        <translation>Step %1: %2 — out of tolerance; check %3.</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Шаг %1 пропущен.</source>
        <translation>Step %1 skipped.</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Остановить проверку? Плата вернётся в исходное состояние, отчёт сохранит сделанные измерения.</source>
        <translation>Stop the check? The board returns to idle; the report keeps the readings taken.</translation>
    </message>
</context>
<context>
    <name>tolva::app::TfTolvaDuzere</name>
    <message>
        <location filename="../app/guided_check.cpp" line="+115"/>
        <source>Сравнить с отчётом</source>
        <translation>Compare with a report</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Отчёт JSON (*.json)</source>
        <translation>JSON report (*.json)</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Сохранить PDF</source>
        <translation>Save PDF</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Сохранить отчёт</source>
        <translation>Save the report</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>Заменить файлы отчёта?
%1</source>
        <translation>Replace the report&apos;s files?
%1</translation>
    </message>
</context>
</TS>
